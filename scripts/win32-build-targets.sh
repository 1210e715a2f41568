#!/usr/bin/env bash
# The targets of the 32-bit cross build (build/win32) this host needs, as options of
# `cmake --build`: every target where the Wine suite runs the 32-bit program (32-bit Wine runs
# here, or QUIVER_WINE_ARCH=win32 asks for it); elsewhere only the program that ships, which the
# quiver tool and the page carry inside them, and the compiled check of the Win32 values in the
# page tables. The test programs of a suite that cannot run here are not built: the 64-bit build
# (build/win64) has them, for the suite that does.
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
case ${QUIVER_WINE_ARCH:-} in
  win32) exit 0 ;;
  win64) ;;
  *) wine_arch_runs win32 && exit 0 ;;
esac
echo "--target quiver-stub page_win32_values_check"
