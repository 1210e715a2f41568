#!/usr/bin/env bash
# make test-i386: builds the portable core, its unit tests and the fuzz targets' replay for i686
# Linux (build/i386) and runs them with ctest. Natively where this host executes 32-bit programs,
# else each program under qemu-i386-static, called directly: no binfmt registration, nothing on
# the machine changes. The first line says which way it runs.
# Usage: bash scripts/test-i386.sh   (QUIVER: a native quiver for the fuzz seeds, else make native; JOBS;
#        QUIVER_I386_RUN=native or qemu instead of asking the host)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build/i386
jobs=${JOBS:-2}
mkdir -p "$build"

# A program that does nothing, run directly: does the kernel execute i386 code?
# QUIVER_I386_RUN=qemu or native chooses instead (qemu: to try the emulated way on any host).
printf 'int main(void) { return 0; }\n' | gcc -m32 -x c - -o "$build/probe" ||
  { echo "test-i386: gcc cannot build 32-bit programs (gcc-multilib; make setup)" >&2; exit 1; }
way=${QUIVER_I386_RUN:-}
if [[ -z $way ]]; then
  way=qemu
  "$build/probe" 2>/dev/null && way=native
fi
emulator=
case $way in
  native)
    # A kernel without 32-bit support may still run it through qemu registered with binfmt_misc.
    if grep -qs 'interpreter .*qemu-i386' /proc/sys/fs/binfmt_misc/*; then
      echo "test-i386: running the i686 build directly (the host hands i386 programs to qemu through binfmt_misc)"
    else
      echo "test-i386: running the i686 build natively (this host executes 32-bit programs)"
    fi ;;
  qemu)
    emulator=$(command -v qemu-i386-static) ||
      { echo "test-i386: qemu-i386-static is missing (qemu-user-static; make setup)" >&2; exit 1; }
    if [[ -n ${QUIVER_I386_RUN:-} ]]; then
      echo "test-i386: running the i686 build under $emulator (QUIVER_I386_RUN=qemu)"
    else
      echo "test-i386: running the i686 build under $emulator (this host cannot execute 32-bit programs)"
    fi ;;
  *) echo "test-i386: QUIVER_I386_RUN is native or qemu, not '$way'" >&2; exit 2 ;;
esac

# The fuzz targets replay their seeds and what the fuzzers' corpora hold so far. The native quiver
# makes the seeds: built here after the first line (`make test` has built it by now), its output
# shown only when it fails.
quiver=${QUIVER:-}
if [[ -z $quiver ]]; then
  quiver=build/native/quiver
  make --no-print-directory native >"$build/native.log" 2>&1 ||
    { tail -40 "$build/native.log" >&2; echo "test-i386: make native failed" >&2; exit 1; }
fi
bash fuzz/update-seeds.sh build/fuzz/seeds "$quiver"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DQUIVER_FUZZ_DIR="$root/build/fuzz" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs"
