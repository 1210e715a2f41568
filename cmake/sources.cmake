# Every source file of the project by the build it belongs to, found by one rule; the native, the
# cross and the fuzz builds all take their lists from here. QUIVER_ROOT is the source tree.
#   src/app/*, *_win32.cpp          the Win32 program around the core (the stub only)
#   *_posix.cpp, *_native.cpp       the Linux side only: POSIX calls, libdeflate, the in-memory
#                                   file system and previews of the tool and the tests
#   other src/*/*.cpp               the portable core, in every build
#   tools/quiver/<role>/*.cpp       the quiver tool as a library; cli/main.cpp is its entry point
#   *_web.cpp                       the web page only: stem_web.cpp stands in for stem.cpp,
#                                   stem_native.cpp or stem_posix.cpp there (see QUIVER_WEB_SOURCES)
set(QUIVER_CORE_AREAS package language library install wizard)

set(QUIVER_CORE_SOURCES)
set(QUIVER_WIN32_SOURCES)
set(QUIVER_NATIVE_SOURCES)
set(QUIVER_WEB_ONLY_SOURCES)
foreach(area ${QUIVER_CORE_AREAS})
  file(GLOB sources CONFIGURE_DEPENDS ${QUIVER_ROOT}/src/${area}/*.cpp)
  foreach(source ${sources})
    if(source MATCHES "_web\\.cpp$")
      list(APPEND QUIVER_WEB_ONLY_SOURCES ${source})
    elseif(source MATCHES "_win32\\.cpp$")
      list(APPEND QUIVER_WIN32_SOURCES ${source})
    elseif(source MATCHES "_(posix|native)\\.cpp$")
      list(APPEND QUIVER_NATIVE_SOURCES ${source})
    else()
      list(APPEND QUIVER_CORE_SOURCES ${source})
    endif()
  endforeach()
endforeach()
file(GLOB app_sources CONFIGURE_DEPENDS ${QUIVER_ROOT}/src/app/*.cpp)
list(APPEND QUIVER_WIN32_SOURCES ${app_sources})
# The entry point stays out of the Win32 library, so that test programs can link the rest.
set(QUIVER_WIN32_ENTRY ${QUIVER_ROOT}/src/app/entry_win32.cpp)
list(REMOVE_ITEM QUIVER_WIN32_SOURCES ${QUIVER_WIN32_ENTRY})

file(GLOB QUIVER_TOOL_SOURCES CONFIGURE_DEPENDS ${QUIVER_ROOT}/tools/quiver/*/*.cpp)
set(QUIVER_TOOL_MAIN ${QUIVER_ROOT}/tools/quiver/cli/main.cpp)
list(REMOVE_ITEM QUIVER_TOOL_SOURCES ${QUIVER_TOOL_MAIN})
file(GLOB tool_web_sources CONFIGURE_DEPENDS ${QUIVER_ROOT}/tools/quiver/*/*_web.cpp)
list(APPEND QUIVER_WEB_ONLY_SOURCES ${tool_web_sources})
if(tool_web_sources)
  list(REMOVE_ITEM QUIVER_TOOL_SOURCES ${tool_web_sources})
endif()

# The web page compiles what the tool does, less its command line (web/page_api.cpp is the page's
# entry), each *_web.cpp in place of its namesake for the Linux side.
set(QUIVER_WEB_SOURCES ${QUIVER_CORE_SOURCES} ${QUIVER_NATIVE_SOURCES} ${QUIVER_TOOL_SOURCES})
list(FILTER QUIVER_WEB_SOURCES EXCLUDE REGEX "/tools/quiver/cli/")
foreach(web_source ${QUIVER_WEB_ONLY_SOURCES})
  string(REGEX REPLACE "_web\\.cpp$" "" stem ${web_source})
  list(REMOVE_ITEM QUIVER_WEB_SOURCES ${stem}.cpp ${stem}_native.cpp ${stem}_posix.cpp)
endforeach()
list(APPEND QUIVER_WEB_SOURCES ${QUIVER_WEB_ONLY_SOURCES})
