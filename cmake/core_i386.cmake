# The i686 Linux build (cmake/linux-i686.cmake, make test-i386): the portable core, the unit tests
# that need nothing beyond it, and the fuzz targets replaying their seeds and corpora. The rest of
# the quiver tool stays 64-bit: it needs libpng, libicns, inih and librsvg, and never ships as a
# 32-bit program.
# 64-bit file offsets and inode numbers: without them stat and readdir fail (EOVERFLOW) on
# today's file systems, and files past 2 GiB cannot be written.
add_compile_definitions(_FILE_OFFSET_BITS=64)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
include(cmake/core_library.cmake)

# The tool's streamed package reader goes along: it reads the same offsets and sizes in pieces,
# and the package reader's fuzz target holds it to the whole-block reader.
add_library(quiver_package_stream STATIC ${CMAKE_SOURCE_DIR}/tools/quiver/inspect/package_stream.cpp)
target_include_directories(quiver_package_stream PUBLIC ${CMAKE_SOURCE_DIR}/tools/quiver)
target_link_libraries(quiver_package_stream PUBLIC quiver_core)

# A test or fuzz source belongs here when it includes no header of the tool's other parts.
file(GLOB tool_areas LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/tools/quiver ${CMAKE_SOURCE_DIR}/tools/quiver/*)
string(JOIN "|" tool_areas ${tool_areas})
function(quiver_core_sources result)
  set(kept)
  foreach(source ${ARGN})
    file(STRINGS ${source} tool_headers REGEX "^#include \"((${tool_areas})/|authoring_images\\.h)")
    list(FILTER tool_headers EXCLUDE REGEX "inspect/package_stream\\.h")
    if(NOT tool_headers)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${result} ${kept} PARENT_SCOPE)
endfunction()

file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
quiver_core_sources(CORE_TEST_SOURCES ${TEST_SOURCES})
quiver_unit_tests(quiver_package_stream 120 ${CORE_TEST_SOURCES})

# Each fuzz target without libFuzzer, over the seeds and the corpus that `make fuzz-smoke` and
# `make fuzz` grow (QUIVER_FUZZ_DIR: seeds/<target>, corpus/<target>).
set(QUIVER_FUZZ_DIR ${CMAKE_SOURCE_DIR}/build/fuzz CACHE PATH "the fuzz build, whose seeds and corpora are replayed")
file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
quiver_core_sources(CORE_FUZZ_TARGETS ${FUZZ_TARGETS})
foreach(source ${CORE_FUZZ_TARGETS})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" target ${name})
  add_executable(${name} ${source} fuzz/replay_inputs.cpp)
  target_link_libraries(${name} PRIVATE quiver_package_stream)
  add_test(NAME replay.${target} COMMAND ${name} ${QUIVER_FUZZ_DIR}/seeds/${target} ${QUIVER_FUZZ_DIR}/corpus/${target})
endforeach()
