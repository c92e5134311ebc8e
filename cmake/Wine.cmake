# The Windows tree runs its programs under Debian's wine, in a prefix of its own inside
# the build tree (32-bit, null graphics driver so windows work without a display).

find_program(WINE_PROGRAM wine REQUIRED)
set(ORVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(ORVANE_WINE_RUN ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_WINE_RUN} ${ORVANE_WINEPREFIX})

add_custom_command(
  OUTPUT ${ORVANE_WINEPREFIX}/.orvane-ready
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh ${ORVANE_WINEPREFIX}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh
  COMMENT "Initialising the Wine prefix"
  VERBATIM)
add_custom_target(wine_prefix DEPENDS ${ORVANE_WINEPREFIX}/.orvane-ready)

# One wineserver serves the whole test run; the last test shuts it down.
function(orvane_wine_server_fixture)
  add_test(NAME wine_server_start COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server.sh start ${ORVANE_WINEPREFIX})
  add_test(NAME wine_server_stop COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-server.sh stop ${ORVANE_WINEPREFIX})
  set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine_server)
  set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server)
endfunction()
