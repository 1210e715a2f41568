# Native build: the core, the quiver tool, unit tests and benchmarks.
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(PNG REQUIRED)
find_package(benchmark QUIET)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(AUTHORING REQUIRED IMPORTED_TARGET inih libicns)
# librsvg's headers only: the tool opens the library when it first reads an SVG document.
pkg_check_modules(RSVG REQUIRED librsvg-2.0)

option(QUIVER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The tests start the sanitized tool thousands of times: linked as a fixed-address program it
# starts in half the time (the loader has no relocations to apply to a 30 MB image).
if(QUIVER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -no-pie)
endif()

include(cmake/core_library.cmake)

# The quiver tool as a library (tools/quiver/<role>/), linked by the tool, the unit tests and,
# in the fuzz build, the fuzz targets; the tool itself is its entry point.
add_library(quiver_tool STATIC ${QUIVER_TOOL_SOURCES})
target_include_directories(quiver_tool PUBLIC ${CMAKE_SOURCE_DIR}/tools/quiver)
target_link_libraries(quiver_tool PUBLIC quiver_core nlohmann_json::nlohmann_json PNG::PNG PkgConfig::AUTHORING Threads::Threads
                      ${CMAKE_DL_LIBS})
target_include_directories(quiver_tool PRIVATE ${RSVG_INCLUDE_DIRS})
add_executable(quiver ${QUIVER_TOOL_MAIN})
target_link_libraries(quiver PRIVATE quiver_tool)
target_compile_definitions(quiver PRIVATE QUIVER_VERSION="${PROJECT_VERSION}")

# The installer stub carried inside the tool: the cross build's quiver-stub.exe, when given.
set(QUIVER_EMBED_STUB "" CACHE FILEPATH "quiver-stub.exe to build into the quiver tool")
if(QUIVER_EMBED_STUB)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tools/quiver/authoring/embedded_stub.cpp PROPERTIES
    COMPILE_DEFINITIONS "QUIVER_EMBEDDED_STUB=\"${QUIVER_EMBED_STUB}\""
    OBJECT_DEPENDS ${QUIVER_EMBED_STUB})
endif()
include(GNUInstallDirs)
install(TARGETS quiver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page and the bash completion, made from the help the built tool prints.
set(QUIVER_DOCS ${CMAKE_BINARY_DIR}/quiver.1 ${CMAKE_BINARY_DIR}/quiver.bash)
add_custom_command(OUTPUT ${QUIVER_DOCS}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/quiver-docs.py $<TARGET_FILE:quiver> ${CMAKE_BINARY_DIR}
  DEPENDS quiver ${CMAKE_SOURCE_DIR}/scripts/quiver-docs.py
  COMMENT "Making the quiver manual page and bash completion from its help")
add_custom_target(quiver_docs ALL DEPENDS ${QUIVER_DOCS})
install(FILES ${CMAKE_BINARY_DIR}/quiver.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/quiver.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME quiver)

file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
quiver_unit_tests(quiver_tool 60 ${TEST_SOURCES})

# Command-line tests of the quiver tool itself.
file(GLOB CLI_TESTS CONFIGURE_DEPENDS tests/cli/*.sh)
# The damaged-installer table, the longest by far (minutes under the sanitizers), runs in two
# halves (QUIVER_TEST_SHARD=I/N: the cases whose place is I modulo N), which ctest -j runs side by
# side; ctest starts the costliest first, so they run beside everything else instead of after it.
set(CLI_SHARDS 2)
foreach(script ${CLI_TESTS})
  get_filename_component(name ${script} NAME_WE)
  set(shards 1)
  if(name STREQUAL "bad_input")
    set(shards ${CLI_SHARDS})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    set(test cli.${name})
    if(shards GREATER 1)
      set(test cli.${name}.${shard})
    endif()
    add_test(NAME ${test} COMMAND bash ${script} $<TARGET_FILE:quiver> ${CMAKE_BINARY_DIR}/cli-work/${name}.${shard})
    # 77: what the test needs cannot be had here (packages it downloads), said in its output.
    set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77 COST 10)
    if(shards GREATER 1)
      set_tests_properties(${test} PROPERTIES COST 100 ENVIRONMENT QUIVER_TEST_SHARD=${shard}/${shards})
    endif()
  endforeach()
endforeach()

# The Wine runner's plan and queue, and the retries of a gui_driver run, with stand-ins for Wine:
# plain Python that builds nothing, so the sanitizer stage leaves them out (label harness).
foreach(name wine_runner drive)
  add_test(NAME wine_harness.${name} COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/wine/test_${name}.py)
  set_tests_properties(wine_harness.${name} PROPERTIES LABELS harness)
endforeach()

# The benchmark library as an installer file, for the benchmarks that run under Wine.
add_executable(write_bench_installer bench/write_bench_installer.cpp)
target_link_libraries(write_bench_installer PRIVATE quiver_core)

if(benchmark_FOUND)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*_bench.cpp)
  if(BENCH_SOURCES)
    add_executable(quiver_bench ${BENCH_SOURCES})
    target_link_libraries(quiver_bench PRIVATE quiver_core benchmark::benchmark_main)
  endif()
endif()
