# Project-wide compile settings and the helper that registers a GoogleTest program
# in either tree (natively, or under Wine through the cross-compiling emulator).

set(ORVANE_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)

if(ORVANE_SANITIZE AND NOT WIN32)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
# Coverage for the fuzzers reaches into the libraries they exercise.
if(ORVANE_FUZZ AND NOT WIN32)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Portable core library: standard library only, builds in every tree.
function(orvane_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# orvane_kernel_sources(<library> <sources...>): sources compiled twice, once into the library
# for the SSE2 baseline and once with AVX2 and FMA, each time into its own namespace
# (ORVANE_KERNEL_NS = sse2 or avx2), so that the code can pick the widest set at run time.
function(orvane_kernel_sources library)
  target_sources(${library} PRIVATE ${ARGN})
  target_compile_definitions(${library} PRIVATE ORVANE_KERNEL_NS=sse2)
  add_library(${library}_avx2 OBJECT ${ARGN})
  target_include_directories(${library}_avx2 PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${library}_avx2 PRIVATE ${ORVANE_WARNINGS} -mavx2 -mfma)
  target_compile_definitions(${library}_avx2 PRIVATE ORVANE_KERNEL_NS=avx2)
  target_sources(${library} PRIVATE $<TARGET_OBJECTS:${library}_avx2>)
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)
endif()

include(GoogleTest)

# orvane_add_gtest(<name> SOURCES <files...> LIBS <targets...> [OWN_MAIN] [PREFIX <test name prefix>])
# OWN_MAIN: the program brings its own main (one that can also run as its own child).
function(orvane_add_gtest name)
  cmake_parse_arguments(T "OWN_MAIN" "PREFIX" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS} -Wno-conversion)
  if(T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} orvane_test_run)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} orvane_gtest_main)
  endif()
  if(WIN32)
    add_dependencies(${name} wine_prefix)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "${T_PREFIX}"
      PROPERTIES FIXTURES_REQUIRED wine_server LABELS wine)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${T_PREFIX}" PROPERTIES LABELS native)
  endif()
endfunction()
