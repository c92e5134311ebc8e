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

# orvane_kernel_sources(<library> SOURCES <sources...> [AVX512 <sources...>]): sources compiled
# once into the library for the SSE2 baseline, once with AVX2 and FMA and, those listed after
# AVX512, once more with AVX-512 (F, DQ and VL; 256-bit vectors only), each time into its own
# namespace (ORVANE_KERNEL_NS = sse2, avx2 or avx512), so that the code can pick the widest set
# at run time.
function(orvane_kernel_sources library)
  cmake_parse_arguments(K "" "" "SOURCES;AVX512" ${ARGN})
  target_sources(${library} PRIVATE ${K_SOURCES})
  target_compile_definitions(${library} PRIVATE ORVANE_KERNEL_NS=sse2)
  set(avx2_sources ${K_SOURCES})
  set(avx2_flags -mavx2 -mfma)
  set(avx512_sources ${K_AVX512})
  set(avx512_flags -mavx2 -mfma -mavx512f -mavx512dq -mavx512vl -mprefer-vector-width=256)
  foreach(set IN ITEMS avx2 avx512)
    if(NOT ${set}_sources)
      continue()
    endif()
    add_library(${library}_${set} OBJECT ${${set}_sources})
    target_include_directories(${library}_${set} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${library}_${set} PRIVATE ${ORVANE_WARNINGS} ${${set}_flags})
    target_compile_definitions(${library}_${set} PRIVATE ORVANE_KERNEL_NS=${set})
    target_sources(${library} PRIVATE $<TARGET_OBJECTS:${library}_${set}>)
  endforeach()
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)
endif()

include(GoogleTest)

# orvane_add_gtest(<name> SOURCES <files...> LIBS <targets...> [OWN_MAIN] [DESKTOP]
#                  [PREFIX <test name prefix>])
# OWN_MAIN: the program brings its own main (one that can also run as its own child).
# DESKTOP: its windows take the activation or need the keyboard focus. All programs under
# Wine share one desktop, where one program's new window takes the activation, and with it
# the focus, from another's; such tests run one at a time (the lock wine_desktop).
function(orvane_add_gtest name)
  cmake_parse_arguments(T "OWN_MAIN;DESKTOP" "PREFIX" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS} -Wno-conversion)
  if(T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} orvane_test_run)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} orvane_gtest_main)
  endif()
  if(WIN32)
    add_dependencies(${name} wine_prefix)
    set(desktop_lock)
    if(T_DESKTOP)
      set(desktop_lock RESOURCE_LOCK wine_desktop)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "${T_PREFIX}"
      PROPERTIES FIXTURES_REQUIRED wine_server LABELS wine ${desktop_lock})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${T_PREFIX}" PROPERTIES LABELS native)
  endif()
endfunction()
