# Cross build of the 32-bit Windows program (the one that ships) and its test programs.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUIVER_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
