#!/usr/bin/env bash
# The installer's start-up through GDI under Wine: runs startup_gdi_win32.exe (the large library
# read from its installer file, inflated, filtered and parsed with every preview made by GDI)
# on a private Xvfb display and Wine prefix, and prints
#   startup-wine-gdi: <median start-up ms> / <median uncompress ms> = <ratio>
# Usage: bash bench/startup_wine_gdi.sh [QUIVER] [WORKDIR]   (the cross build: QUIVER_WIN32_DIR,
# by default build/win32; QUIVER is not used, bench scripts all take it first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win32=$(realpath "${QUIVER_WIN32_DIR:-$root/build/win32}")
work=$(realpath -m "${2:-$root/build/bench-wine}")
runs=${QUIVER_BENCH_RUNS:-5}
program=$win32/startup_gdi_win32.exe
if [[ ! -f $program ]]; then
  echo "startup-wine-gdi: $program is missing (make win32)" >&2
  exit 1
fi
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$work/home
mkdir -p "$HOME"

xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
for display in $(seq 190 289); do
  [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    xdpyinfo -display ":$display" >/dev/null 2>&1 && break
    sleep 0.1
  done
  if xdpyinfo -display ":$display" >/dev/null 2>&1; then
    export DISPLAY=:$display
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
[[ -n ${DISPLAY:-} ]] || { echo "startup-wine-gdi: no Xvfb display" >&2; exit 1; }
[[ -d $WINEPREFIX/drive_c ]] || wineboot -i >"$work/wineboot.log" 2>&1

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
awk -v o="$ours" -v f="$floor" 'BEGIN { printf "startup-wine-gdi: %.1f ms / %.1f ms = %.2f\n", o, f, o / f }'
