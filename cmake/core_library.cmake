# The portable core with its Linux side, as the native and the i686 builds link it; the callers
# have found ZLIB and PkgConfig::LIBDEFLATE.
add_library(quiver_core STATIC ${QUIVER_CORE_SOURCES} ${QUIVER_NATIVE_SOURCES})
target_include_directories(quiver_core PUBLIC ${CMAKE_SOURCE_DIR}/src PRIVATE ${QUIVER_GENERATED_DIR})
target_link_libraries(quiver_core PUBLIC ZLIB::ZLIB PkgConfig::LIBDEFLATE)
add_dependencies(quiver_core quiver_page_tables)
