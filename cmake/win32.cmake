# Cross build: the installer stub and the test programs that run under Wine.
enable_language(RC)
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
# One thread only: static locals need no guards (which would pull in the exception runtime).
add_compile_options(-fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections)
add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600)
# No link time in the PE header: the same sources give the same stub, and so the same installers.
add_link_options(-static -s -Wl,--gc-sections -Wl,--no-insert-timestamp)

set(ZLIB_STATIC -l:libz.a)
set(WIN32_LIBS comctl32 shell32 ole32 gdi32 user32 kernel32)

# The manifest names the processor the program is built for; windres finds it among the
# include directories.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QUIVER_MANIFEST_ARCH amd64)
else()
  set(QUIVER_MANIFEST_ARCH x86)
endif()
set(GENERATED_RESOURCES ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/resources/quiver-stub.manifest.in ${GENERATED_RESOURCES}/quiver-stub.manifest @ONLY)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/resources/program.rc APPEND PROPERTY OBJECT_DEPENDS ${GENERATED_RESOURCES}/quiver-stub.manifest)
# windres reports no dependencies: the pictures program.rc names are listed here, so that new art
# rebuilds the stub.
file(GLOB PROGRAM_ART CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/art/*.bmp ${CMAKE_SOURCE_DIR}/resources/art/*.ico)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/resources/program.rc APPEND PROPERTY OBJECT_DEPENDS ${PROGRAM_ART})
add_library(quiver_core STATIC ${QUIVER_CORE_SOURCES})
target_include_directories(quiver_core PUBLIC ${CMAKE_SOURCE_DIR}/src ${QUIVER_GENERATED_DIR})
target_link_libraries(quiver_core PUBLIC ${ZLIB_STATIC})
add_dependencies(quiver_core quiver_page_tables)

# The Win32 layer without the entry point, so that test programs can link it.
add_library(quiver_win32 STATIC ${QUIVER_WIN32_SOURCES})
# Page procedures share the control identifiers of the dialog templates (resources/*.h).
target_include_directories(quiver_win32 PUBLIC ${CMAKE_SOURCE_DIR}/resources ${GENERATED_RESOURCES})
target_link_libraries(quiver_win32 PUBLIC quiver_core ${WIN32_LIBS})

# The resources and the entry point, each compiled once for the stub and the programs that carry
# them too (the counting stub, the test programs that open the templates).
file(GLOB RC_SOURCES CONFIGURE_DEPENDS resources/*.rc)
add_library(quiver_resources OBJECT ${RC_SOURCES} ${QUIVER_GENERATED_DIR}/strings.rc)
add_dependencies(quiver_resources quiver_page_tables)
target_include_directories(quiver_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources ${GENERATED_RESOURCES})
add_library(quiver_entry OBJECT ${QUIVER_WIN32_ENTRY})
target_link_libraries(quiver_entry PRIVATE quiver_win32)
set(STUB_OBJECTS $<TARGET_OBJECTS:quiver_entry> $<TARGET_OBJECTS:quiver_resources>)

add_executable(quiver-stub WIN32 ${STUB_OBJECTS})
target_link_libraries(quiver-stub PRIVATE quiver_win32)
set_target_properties(quiver-stub PROPERTIES OUTPUT_NAME quiver-stub SUFFIX .exe)

# The installer again with every C allocation and every bitmap it makes counted, for the test
# that a whole run gives back everything it took. GDI and USER32's bitmap loaders are reached
# through the import table, so their import slots are wrapped, named as C spells them: ld matches --wrap names without the
# target's leading underscore, so on i686 the slot __imp__CreateBitmap@20 is given as
# _imp__CreateBitmap@20 (stdcall-decorated); allocation_accounting.cpp names the same slots.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(GDI_IMPORT_SLOTS __imp_CreateBitmap __imp_CreateDIBSection __imp_DeleteObject __imp_CreateCompatibleBitmap
    __imp_LoadBitmapW __imp_LoadImageW)
else()
  set(GDI_IMPORT_SLOTS _imp__CreateBitmap@20 _imp__CreateDIBSection@24 _imp__DeleteObject@4
    _imp__CreateCompatibleBitmap@12 _imp__LoadBitmapW@8 _imp__LoadImageW@24)
endif()
list(TRANSFORM GDI_IMPORT_SLOTS PREPEND -Wl,--wrap=)
add_executable(quiver-stub-accounting WIN32 ${STUB_OBJECTS} ${CMAKE_SOURCE_DIR}/tests/win32/allocation_accounting.cpp)
target_link_libraries(quiver-stub-accounting PRIVATE quiver_win32
  -Wl,--wrap=malloc -Wl,--wrap=calloc -Wl,--wrap=realloc -Wl,--wrap=free ${GDI_IMPORT_SLOTS})

# The stub whose library scan starts late, for the scenario that watches the welcome page fill in.
add_executable(quiver-stub-slowscan WIN32 ${STUB_OBJECTS} ${CMAKE_SOURCE_DIR}/tests/win32/slow_scan.cpp)
target_include_directories(quiver-stub-slowscan PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quiver-stub-slowscan PRIVATE quiver_win32 -Wl,--wrap=_Z14RunLibraryScanP11LibraryScan)

# The stub whose copy page holds after the first file, answering messages, for the scenarios that
# look at the page while it copies.
add_executable(quiver-stub-slowcopy WIN32 ${STUB_OBJECTS} ${CMAKE_SOURCE_DIR}/tests/win32/slow_copy.cpp)
target_include_directories(quiver-stub-slowcopy PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quiver-stub-slowcopy PRIVATE quiver_win32
  -Wl,--wrap=_Z16CopyLibraryFilesRK10FileSystemPKcPK12LibraryEntryjRK13CopyCallbacksP14InstallFailurePK12EntryContent)

# The Win32 values the page tables are made with, held against the Windows headers at compile
# time: part of every cross build, it needs no Wine.
add_library(page_win32_values_check OBJECT tests/win32/page_win32_values_check.cpp)
target_include_directories(page_win32_values_check PRIVATE ${QUIVER_GENERATED_DIR})
add_dependencies(page_win32_values_check quiver_page_tables)

# Each tests/win32/*_test.cpp is one test program, run by ctest under Wine.
file(GLOB WIN32_TESTS CONFIGURE_DEPENDS tests/win32/*_test.cpp)
foreach(source ${WIN32_TESTS})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source} $<TARGET_OBJECTS:quiver_resources>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/resources)
  target_link_libraries(${name} PRIVATE quiver_win32)
  add_test(NAME win32.${name} COMMAND ${name})
endforeach()
# The reading-order and Thai tests lay texts out with Uniscribe, as Windows' controls do.
target_link_libraries(reading_order_test PRIVATE usp10)
target_link_libraries(thai_marks_test PRIVATE usp10)

# Helper programs used by the Wine test scripts (GUI driver and the like).
file(GLOB WIN32_TOOLS CONFIGURE_DEPENDS tests/win32/tools/*.cpp)
foreach(source ${WIN32_TOOLS})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${WIN32_LIBS})
endforeach()
# The hook gui_driver loads into the installer to measure its texts in their own fonts; exported
# undecorated so that GetProcAddress finds it by name in the 32-bit build too.
add_library(text_fit_hook SHARED tests/win32/tools/text_fit_hook/text_fit_hook.cpp)
set_target_properties(text_fit_hook PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(text_fit_hook PRIVATE ${WIN32_LIBS} -Wl,--kill-at)
add_dependencies(gui_driver text_fit_hook)
# gui_driver knows the controls by the names resources/control_ids.h gives them: one
# CONTROL(IDC_...) line per name the header defines (see gui_driver/control_names.h).
add_custom_command(OUTPUT ${GENERATED_RESOURCES}/control_id_names.inc
  COMMAND sed -nE "s/^#define (IDC_[A-Z0-9_]+)[[:space:]].*/CONTROL(\\1)/p" ${CMAKE_SOURCE_DIR}/resources/control_ids.h
    > ${GENERATED_RESOURCES}/control_id_names.inc
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/control_ids.h VERBATIM)
target_sources(gui_driver PRIVATE ${GENERATED_RESOURCES}/control_id_names.inc)
target_include_directories(gui_driver PRIVATE ${CMAKE_SOURCE_DIR}/resources ${GENERATED_RESOURCES})

# Benchmark programs that bench/*.sh runs under Wine.
file(GLOB WIN32_BENCHES CONFIGURE_DEPENDS bench/*_win32.cpp)
foreach(source ${WIN32_BENCHES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE quiver_win32)
endforeach()
