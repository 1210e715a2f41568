# Every source file of the project by the build it belongs to, found by one rule; the native, the
# cross and the fuzz builds all take their lists from here. QUIVER_ROOT is the source tree.
#   src/app/*, *_win32.cpp          the Win32 program around the core (the stub only)
#   *_posix.cpp, *_native.cpp       the Linux side only: POSIX calls, libdeflate, the in-memory
#                                   file system and previews of the tool and the tests
#   other src/*/*.cpp               the portable core, in every build
#   tools/quiver/<role>/*.cpp       the quiver tool as a library; cli/main.cpp is its entry point
set(QUIVER_CORE_AREAS package language library install wizard)

set(QUIVER_CORE_SOURCES)
set(QUIVER_WIN32_SOURCES)
set(QUIVER_NATIVE_SOURCES)
foreach(area ${QUIVER_CORE_AREAS})
  file(GLOB sources CONFIGURE_DEPENDS ${QUIVER_ROOT}/src/${area}/*.cpp)
  foreach(source ${sources})
    if(source MATCHES "_win32\\.cpp$")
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
