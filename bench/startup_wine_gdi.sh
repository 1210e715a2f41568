#!/usr/bin/env bash
# The installer's start-up through GDI under Wine: runs startup_gdi_win32.exe (the large library
# read from its installer file, inflated, filtered and parsed, and the pictures of the welcome
# page's first screen made by GDI) on a private Xvfb display and Wine prefix, and prints
#   startup-wine-gdi[ARCH]: ...   where ARCH is the build that ran (win32 or win64: whichever
#   this host's Wine runs, see scripts/wine-env.sh; QUIVER_WINE_ARCH forces one)
# Usage: bash bench/startup_wine_gdi.sh [QUIVER] [WORKDIR]   (the cross build: QUIVER_WIN32_DIR,
# by default build/ARCH; the installer is written by write_bench_installer beside QUIVER)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/lib/wine-bench.sh
source "$root/bench/lib/wine-bench.sh"
runs=${QUIVER_BENCH_RUNS:-5}
wine_bench_setup startup-wine-gdi "${2:-$root/build/bench-wine}"
program=$wine_build/startup_gdi_win32.exe
[[ -f $program ]] || { echo "startup-wine-gdi: $program is missing (make build)" >&2; exit 1; }
echo "  $(wine_arch_program "$wine_arch"): $program"

writer=$(dirname "${1:-$root/build/native/quiver}")/write_bench_installer
[[ -x $writer ]] || { echo "startup-wine-gdi: $writer is missing (make build)" >&2; exit 1; }
"$writer" "$wine_work/bench-installer.exe" || exit 1
wine_bench_run "$wine_work/startup-wine-gdi" "$program" "$(win_path "$wine_work/bench-installer.exe")" "$runs" || exit 1
wine_bench_ratio startup-wine-gdi "$wine_work/startup-wine-gdi" startup-gdi uncompress
