#!/usr/bin/env bash
# The installer's start-up through GDI under Wine: runs startup_gdi_win32.exe (the large library
# read from its installer file, inflated, filtered and parsed with every preview made by GDI)
# on a private Xvfb display and Wine prefix, and prints
#   startup-wine-gdi[ARCH]: ...   where ARCH is the build that ran (win32 or win64: whichever
#   this host's Wine runs, see scripts/wine-env.sh; QUIVER_WINE_ARCH forces one)
# Usage: bash bench/startup_wine_gdi.sh [QUIVER] [WORKDIR]   (the cross build: QUIVER_WIN32_DIR,
# by default build/ARCH; QUIVER is not used, bench scripts all take it first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
arch=$(choose_wine_arch "${QUIVER_WINE_ARCH:-}") || { echo "startup-wine-gdi: cannot run" >&2; exit 1; }
build=$(realpath "${QUIVER_WIN32_DIR:-$root/build/$arch}")
work=$(realpath -m "${2:-$root/build/bench-wine}")/$arch
runs=${QUIVER_BENCH_RUNS:-5}
program=$build/startup_gdi_win32.exe
if [[ ! -f $program ]]; then
  echo "startup-wine-gdi: $program is missing (make build)" >&2
  exit 1
fi
mkdir -p "$work"
use_wine "$arch" "$work/wine-tools"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$work/home
mkdir -p "$HOME"

wine_started=
cleanup() {
  [[ -n $wine_started ]] && timeout 30 wineserver -k >/dev/null 2>&1
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start_xvfb 190 289 "$work/xvfb.log" || { echo "startup-wine-gdi: no Xvfb display" >&2; exit 1; }
wine_started=1
prepare_wine_prefix "$work/wineboot.log" || { echo "startup-wine-gdi: no Wine prefix (see $work/wineboot.log)" >&2; exit 1; }
echo "  $(wine_arch_program "$arch"): $program"

# Output through a file: Wine's background processes would hold a pipe open.
installer="Z:${work//\//\\}\\bench-installer.exe"
wine "$program" "$installer" "$runs" </dev/null >"$work/out.txt" 2>"$work/err.txt" || {
  cat "$work/err.txt" >&2
  exit 1
}
tr -d '\r' <"$work/out.txt" | sed 's/^/  /'
median() { tr -d '\r' <"$work/out.txt" | sed -n "s/^$1: .*median \([0-9.]*\) ms.*/\1/p"; }
ours=$(median startup-gdi)
floor=$(median uncompress)
awk -v a="$arch" -v o="$ours" -v f="$floor" 'BEGIN { printf "startup-wine-gdi[%s]: %.1f ms / %.1f ms = %.2f\n", a, o, f, o / f }'
