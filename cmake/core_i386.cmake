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

# The tool's parts that need nothing beyond the core go along, since the 32-bit web page runs them
# too: the streamed package reader (the package reader's fuzz target holds it to the whole-block
# reader), the program image's headers and resources (pe/, and the stub's resources written
# through them), and the icns ARGB and run-length plane decoders.
file(GLOB tool_pe_sources RELATIVE ${CMAKE_SOURCE_DIR}/tools/quiver CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/quiver/pe/*.cpp)
set(i386_tool_sources inspect/package_stream.cpp authoring/stub_resources.cpp imaging/icns_argb.cpp
    imaging/icns_planes.cpp ${tool_pe_sources})
list(TRANSFORM i386_tool_sources PREPEND ${CMAKE_SOURCE_DIR}/tools/quiver/ OUTPUT_VARIABLE i386_tool_paths)
add_library(quiver_i386_tool STATIC ${i386_tool_paths})
target_include_directories(quiver_i386_tool PUBLIC ${CMAKE_SOURCE_DIR}/tools/quiver)
target_link_libraries(quiver_i386_tool PUBLIC quiver_core)

# A test or fuzz source belongs here when every header it includes, itself or through the tests'
# own headers, is the core's, the system's, or one of the tool's parts above (a tool header without
# a source of its own, a plain record, is read for what it includes); the tool's other libraries
# (libpng, libicns, inih) are not built for i686. What is left out is named, with the header that
# keeps it out, each time the build is configured.
list(TRANSFORM i386_tool_sources REPLACE "\\.cpp$" ".h" OUTPUT_VARIABLE i386_tool_headers)
set(i386_missing_libraries png.h icns.h ini.h)
file(GLOB tool_areas LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/tools/quiver ${CMAKE_SOURCE_DIR}/tools/quiver/*)
string(JOIN "|" tool_areas ${tool_areas})
function(quiver_core_sources result)
  set(kept)
  foreach(source ${ARGN})
    set(pending ${source})
    set(seen)
    set(blocker)
    while(pending AND NOT blocker)
      list(POP_FRONT pending file)
      if(file IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${file})
      get_filename_component(folder ${file} DIRECTORY)
      file(STRINGS ${file} includes REGEX "^#include [<\"]")
      foreach(line ${includes})
        string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
        if(header MATCHES "^(${tool_areas})/")
          string(REGEX REPLACE "\\.h$" ".cpp" header_source ${CMAKE_SOURCE_DIR}/tools/quiver/${header})
          if(header IN_LIST i386_tool_headers)
          elseif(EXISTS ${header_source})
            set(blocker ${header})
          else()
            list(APPEND pending ${CMAKE_SOURCE_DIR}/tools/quiver/${header})
          endif()
        elseif(header IN_LIST i386_missing_libraries)
          set(blocker ${header})
        elseif(EXISTS ${folder}/${header})
          list(APPEND pending ${folder}/${header})
        endif()
      endforeach()
    endwhile()
    if(blocker)
      file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
      message(NOTICE "i686 build leaves out ${name} (${blocker})")
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${result} ${kept} PARENT_SCOPE)
endfunction()

file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
quiver_core_sources(CORE_TEST_SOURCES ${TEST_SOURCES})
quiver_unit_tests(quiver_i386_tool 120 ${CORE_TEST_SOURCES})

# Each fuzz target without libFuzzer, over the seeds and the corpus that `make fuzz-smoke` and
# `make fuzz` grow (QUIVER_FUZZ_DIR: seeds/<target>, corpus/<target>).
set(QUIVER_FUZZ_DIR ${CMAKE_SOURCE_DIR}/build/fuzz CACHE PATH "the fuzz build, whose seeds and corpora are replayed")
file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
quiver_core_sources(CORE_FUZZ_TARGETS ${FUZZ_TARGETS})
foreach(source ${CORE_FUZZ_TARGETS})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" target ${name})
  add_executable(${name} ${source} fuzz/replay_inputs.cpp)
  target_link_libraries(${name} PRIVATE quiver_i386_tool)
  add_test(NAME replay.${target} COMMAND ${name} ${QUIVER_FUZZ_DIR}/seeds/${target} ${QUIVER_FUZZ_DIR}/corpus/${target})
endforeach()
