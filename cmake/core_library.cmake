# The portable core with its Linux side, as the native and the i686 builds link it; the callers
# have found ZLIB and PkgConfig::LIBDEFLATE. Its Linux side runs threads (work_pool_native).
find_package(Threads REQUIRED)
add_library(quiver_core STATIC ${QUIVER_CORE_SOURCES} ${QUIVER_NATIVE_SOURCES})
target_include_directories(quiver_core PUBLIC ${CMAKE_SOURCE_DIR}/src ${QUIVER_GENERATED_DIR})
target_link_libraries(quiver_core PUBLIC ZLIB::ZLIB PkgConfig::LIBDEFLATE Threads::Threads)
add_dependencies(quiver_core quiver_page_tables)

# The unit tests as one GoogleTest program over SOURCES, linked with LIBRARY; test discovery runs
# it (under the emulator in the i686 build, hence each build's own timeout).
function(quiver_unit_tests library discovery_timeout)
  add_executable(unit_tests ${ARGN})
  target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(unit_tests PRIVATE ${library} GTest::gtest_main)
  target_compile_definitions(unit_tests PRIVATE QUIVER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT ${discovery_timeout})
endfunction()
