#!/usr/bin/env bash
# The first window a user sees: the time from starting the installer of a library of some 350
# Adwaita icons (bench/lib/adwaita-library.sh with every icon the theme has at 48 pixels) to its
# welcome page on the screen, wholly painted, under Wine; against the same for a program that
# shows one empty dialog (bench/empty_dialog_win32.cpp). first_window_win32.exe starts the two in
# turns; median of RUNS each. Prints
#   first-window[ARCH]: <installer ms> / <empty dialog ms> = <ratio>
# where ARCH is the cross build that ran (see bench/lib/wine-bench.sh).
# Usage: bash bench/first_window.sh [QUIVER] [WORKDIR]   (WORKDIR keeps the library and the prefix)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quiver=$(realpath "${1:-$root/build/native/quiver}")
work=$(realpath -m "${2:-$root/build/bench-wine}")
runs=${QUIVER_BENCH_RUNS:-5}
# shellcheck source=bench/lib/adwaita-library.sh
source "$root/bench/lib/adwaita-library.sh"
# shellcheck source=bench/lib/wine-bench.sh
source "$root/bench/lib/wine-bench.sh"
mkdir -p "$work/adwaita"
make_adwaita_library "$work/adwaita" all
wine_bench_setup first-window "$work"
for program in quiver-stub.exe first_window_win32.exe empty_dialog_win32.exe; do
  [[ -f $wine_build/$program ]] || { echo "first-window: $wine_build/$program is missing (make build)" >&2; exit 1; }
done
installer=$wine_work/Adwaita-Setup.exe
"$quiver" pack "$work/adwaita/library" -o "$installer" --stub "$wine_build/quiver-stub.exe" --title Adwaita --quiet
echo "  $(find "$work/adwaita/library" -name '*.ic*' | wc -l) icon files, installer of $(stat -c %s "$installer") bytes;" \
  "$(wine_arch_program "$wine_arch")"

wine_bench_run "$wine_work/first-window" "$wine_build/first_window_win32.exe" "$(win_path "$installer")" \
  "$(win_path "$wine_build/empty_dialog_win32.exe")" "$runs" || exit 1
wine_bench_ratio first-window "$wine_work/first-window" installer empty-dialog
