#!/usr/bin/env bash
# make test-i386: builds the portable core, its unit tests and the fuzz targets' replay for i686
# Linux (build/i386) and runs them with ctest. Natively where this host executes 32-bit programs,
# else each program under qemu-i386-static, called directly: no binfmt registration, nothing on
# the machine changes. The first line says which way it runs.
# Usage: bash scripts/test-i386.sh   (QUIVER: a native quiver to make the fuzz seeds; JOBS)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build/i386
jobs=${JOBS:-2}
mkdir -p "$build"

# A program that does nothing, run directly: does the kernel execute i386 code?
printf 'int main(void) { return 0; }\n' | gcc -m32 -x c - -o "$build/probe" ||
  { echo "test-i386: gcc cannot build 32-bit programs (gcc-multilib; make setup)" >&2; exit 1; }
emulator=
if "$build/probe" 2>/dev/null; then
  # A kernel without 32-bit support may still run it through qemu registered with binfmt_misc.
  if grep -qs 'interpreter .*qemu-i386' /proc/sys/fs/binfmt_misc/*; then
    echo "test-i386: running the i686 build directly (the host hands i386 programs to qemu through binfmt_misc)"
  else
    echo "test-i386: running the i686 build natively (this host executes 32-bit programs)"
  fi
else
  emulator=$(command -v qemu-i386-static) ||
    { echo "test-i386: this host cannot execute 32-bit programs and qemu-i386-static is missing (make setup)" >&2; exit 1; }
  echo "test-i386: running the i686 build under $emulator (this host cannot execute 32-bit programs)"
fi

# The fuzz targets replay their seeds and what the fuzzers' corpora hold so far.
bash fuzz/update-seeds.sh build/fuzz/seeds "${QUIVER:-build/native/quiver}"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DQUIVER_FUZZ_DIR="$root/build/fuzz" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs"
