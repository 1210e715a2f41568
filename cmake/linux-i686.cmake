# The i686 Linux build of the portable core (make test-i386): gcc's multilib and Debian's i386
# libraries, so that the core runs with the 32-bit size_t and pointers of the shipped program.
# CMAKE_CROSSCOMPILING_EMULATOR, given on the command line, runs its programs where the host
# cannot (qemu-i386-static); ctest and the tests' discovery both go through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# The host's own libraries and package configurations would link, or fail to, in 64 bits.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
