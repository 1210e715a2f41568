# The web page, build/web/quiver.html: the core and the quiver tool's library (QUIVER_WEB_SOURCES)
# compiled by Debian's Emscripten, whose frozen cache has no ports: zlib and libpng are compiled
# from the sources the npm packages in package-lock.json ship (zlib-sync bundles zlib, png-img
# libpng). The module, the page's scripts and styles and the installer stub are inlined into one
# file by web/inline-page.py; the module runs in a Web Worker the page starts from that text
# (web/page_worker.js).
set(QUIVER_NODE_MODULES ${CMAKE_SOURCE_DIR}/node_modules)
set(QUIVER_ZLIB_DIR ${QUIVER_NODE_MODULES}/zlib-sync/deps/zlib)
set(QUIVER_LIBPNG_DIR ${QUIVER_NODE_MODULES}/png-img/third_party/libpng)
set(QUIVER_PAGE_STUB "" CACHE FILEPATH "quiver-stub.exe to put into the page")
if(NOT EXISTS ${QUIVER_ZLIB_DIR}/zlib.h OR NOT EXISTS ${QUIVER_LIBPNG_DIR}/png.h)
  message(FATAL_ERROR "zlib and libpng sources missing under ${QUIVER_NODE_MODULES}: run `make setup` (npm ci)")
endif()
if(NOT QUIVER_PAGE_STUB)
  message(FATAL_ERROR "QUIVER_PAGE_STUB: the cross build's quiver-stub.exe")
endif()

set(zlib_names adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
list(TRANSFORM zlib_names PREPEND ${QUIVER_ZLIB_DIR}/ OUTPUT_VARIABLE zlib_sources)
list(TRANSFORM zlib_sources APPEND .c)
add_library(web_zlib STATIC ${zlib_sources})
target_include_directories(web_zlib SYSTEM PUBLIC ${QUIVER_ZLIB_DIR})
target_compile_options(web_zlib PRIVATE -w -O2)

# png-img's pnglibconf.h names the zlib it was made with; the copy here says 0, as libpng's own
# prebuilt configuration does, since zlib comes from zlib-sync. libpng's files include it by quotes,
# from their own folder: all of them are copied.
set(QUIVER_PNG_COPY ${CMAKE_BINARY_DIR}/libpng)
# The copies keep their times and the configuration is rewritten only when it changes, so that a
# configure run rebuilds nothing.
file(GLOB png_files ${QUIVER_LIBPNG_DIR}/*.c ${QUIVER_LIBPNG_DIR}/*.h)
list(FILTER png_files EXCLUDE REGEX "/pnglibconf\\.h$")
file(COPY ${png_files} DESTINATION ${QUIVER_PNG_COPY})
file(READ ${QUIVER_LIBPNG_DIR}/pnglibconf.h png_config)
string(REGEX REPLACE "#define PNG_ZLIB_VERNUM 0x[0-9a-f]+" "#define PNG_ZLIB_VERNUM 0" png_config "${png_config}")
file(CONFIGURE OUTPUT ${QUIVER_PNG_COPY}/pnglibconf.h CONTENT "${png_config}")
set(QUIVER_LIBPNG_DIR ${QUIVER_PNG_COPY})
set(png_names png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite
    pngwtran pngwutil)
list(TRANSFORM png_names PREPEND ${QUIVER_LIBPNG_DIR}/ OUTPUT_VARIABLE png_sources)
list(TRANSFORM png_sources APPEND .c)
add_library(web_png STATIC ${png_sources})
target_include_directories(web_png SYSTEM PUBLIC ${QUIVER_LIBPNG_DIR})
target_compile_definitions(web_png PRIVATE PNG_ARM_NEON_OPT=0)
target_compile_options(web_png PRIVATE -w -O2)
target_link_libraries(web_png PUBLIC web_zlib)

# nlohmann/json is header-only: its Debian headers alone, without the rest of /usr/include.
set(QUIVER_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${QUIVER_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${QUIVER_WEB_INCLUDE}/nlohmann SYMBOLIC)

# web/compat: what the tool takes from system libraries that the page lacks (inih, libdeflate).
add_executable(quiver_web ${QUIVER_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/web/page_api.cpp ${CMAKE_SOURCE_DIR}/web/compat/ini_stream.cpp)
target_include_directories(quiver_web PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools/quiver
                           ${QUIVER_GENERATED_DIR})
target_include_directories(quiver_web SYSTEM PRIVATE ${QUIVER_WEB_INCLUDE} ${CMAKE_SOURCE_DIR}/web/compat)
add_dependencies(quiver_web quiver_page_tables)
target_link_libraries(quiver_web PRIVATE web_png web_zlib)
target_compile_options(quiver_web PRIVATE -O2)
target_link_options(quiver_web PRIVATE -O2 -sMODULARIZE=1 -sEXPORT_NAME=QuiverModule -sSINGLE_FILE=1
                    -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB -sENVIRONMENT=web,worker,node
                    -sEXPORTED_RUNTIME_METHODS=ccall,FS -sFILESYSTEM=1)
set_target_properties(quiver_web PROPERTIES OUTPUT_NAME quiver-module SUFFIX .js)

set(QUIVER_PAGE ${CMAKE_BINARY_DIR}/quiver.html)
set(page_parts ${CMAKE_SOURCE_DIR}/web/page.html ${CMAKE_SOURCE_DIR}/web/page.css ${CMAKE_SOURCE_DIR}/web/page.js
    ${CMAKE_SOURCE_DIR}/web/page_worker.js)
add_custom_command(OUTPUT ${QUIVER_PAGE}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/inline-page.py ${CMAKE_SOURCE_DIR}/web
          $<TARGET_FILE:quiver_web> ${QUIVER_PAGE_STUB} ${QUIVER_PAGE}
  DEPENDS quiver_web ${page_parts} ${CMAKE_SOURCE_DIR}/web/inline-page.py ${QUIVER_PAGE_STUB}
  COMMENT "Making quiver.html")
add_custom_target(quiver_page ALL DEPENDS ${QUIVER_PAGE})
