# shellcheck shell=bash
# Sourced by the Wine test runner and its scenarios, the demo and the benchmarks: which Wine this
# host can run, and the environment that makes plain `wine` and `wineserver` calls use it.
#
# Debian's wine package holds two loaders. /usr/lib/wine/wine runs 32-bit programs in a win32
# prefix, but it is itself a 32-bit Linux program, and some kernels (CI's among them) do not
# execute those ("Exec format error"). /usr/lib/wine/wine64 runs 64-bit programs in a win64
# prefix on every x86-64 host, but cannot start a 32-bit program where the 32-bit loader cannot
# run. /usr/bin/wine always prefers the 32-bit loader when wine32 is installed, so for 64-bit
# Wine two small scripts named `wine` and `wineserver` that start the 64-bit loader and server go
# first on PATH (not links: the loader finds its preloader by the name it was started as), and
# WINELOADER and WINESERVER name them for the processes Wine starts itself. wineboot is a script
# that calls /usr/bin/wine: run `wine wineboot` instead.

wine_loader32=/usr/lib/wine/wine
wine_loader64=/usr/lib/wine/wine64
wine_server64=/usr/lib/wine/wineserver64

# win_path PATH: the Windows name of the Unix PATH (Wine maps the Unix root to drive Z:).
win_path() { printf 'Z:%s' "${1//\//\\}"; }

# The probe: a loader that prints its version can start programs.
wine_arch_runs() {
  case $1 in
    win32) "$wine_loader32" --version >/dev/null 2>&1 ;;
    win64) "$wine_loader64" --version >/dev/null 2>&1 ;;
    *) return 1 ;;
  esac
}

# The architecture to use: REQUESTED (win32 or win64) when given, else win32 where this host
# runs it, else win64. Prints it; on failure prints one line saying why on stderr.
choose_wine_arch() {
  local requested=${1:-}
  case $requested in
    win32 | win64)
      if wine_arch_runs "$requested"; then
        echo "$requested"
        return 0
      fi
      echo "$requested Wine cannot run on this host ($(wine_failure "$requested"))" >&2
      return 1
      ;;
    "") ;;
    *)
      echo "QUIVER_WINE_ARCH must be win32 or win64, not '$requested'" >&2
      return 1
      ;;
  esac
  local arch
  for arch in win32 win64; do
    if wine_arch_runs "$arch"; then
      echo "$arch"
      return 0
    fi
  done
  echo "no Wine can run on this host: 32-bit: $(wine_failure win32); 64-bit: $(wine_failure win64)" >&2
  return 1
}

# Why a loader does not start, in a few words.
wine_failure() {
  local loader=$wine_loader32
  [[ $1 == win64 ]] && loader=$wine_loader64
  [[ -e $loader ]] || { echo "$loader is not installed"; return; }
  "$loader" --version 2>&1 >/dev/null | head -n 1 | sed 's/^.*: //' || true
}

# wine_launcher PROGRAM PATH: a script at PATH that starts PROGRAM. Written beside and renamed,
# so that whatever stood at PATH (even a link to PROGRAM) is replaced, never written through;
# beside under a name of this process's own, since the Wine workers write it at the same time.
wine_launcher() {
  local new=$2.new.$BASHPID
  printf '#!/bin/sh\nexec %s "$@"\n' "$1" >"$new" && chmod +x "$new" && mv -f "$new" "$2"
}

# use_wine ARCH TOOLS_DIR: exports WINEARCH and, for win64, puts the 64-bit loader and server first
# on PATH as `wine` and `wineserver` (scripts written into TOOLS_DIR).
use_wine() {
  local arch=$1 tools=$2
  export WINEARCH=$arch
  if [[ $arch == win64 ]]; then
    mkdir -p "$tools"
    wine_launcher "$wine_loader64" "$tools/wine"
    wine_launcher "$wine_server64" "$tools/wineserver"
    export WINELOADER=$wine_loader64 WINESERVER=$wine_server64
    export PATH=$tools:$PATH
  else
    unset WINELOADER WINESERVER
  fi
}

# A name for the program that runs under ARCH, for the lines that say what was verified.
wine_arch_program() {
  case $1 in
    win32) echo "the 32-bit program (i686) under 32-bit Wine" ;;
    win64) echo "the 64-bit program (x86-64) under 64-bit Wine" ;;
  esac
}

# prepare_wine_prefix LOG: creates $WINEPREFIX once and keeps it; a marker is written only when
# the whole set-up went through, so an interrupted one is started again.
prepare_wine_prefix() {
  local log=$1
  [[ -f $WINEPREFIX/.quiver-ready ]] && return 0
  rm -rf "$WINEPREFIX"
  timeout 300 wine wineboot -i >"$log" 2>&1 || return 1
  # Without a window manager (Xvfb) every window change would wait for one: Wine places the
  # windows itself.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1 || return 1
  timeout 120 wineserver -w
  touch "$WINEPREFIX/.quiver-ready"
}

# wineserver_pids PREFIX: the pids of the wineservers running for the prefix PREFIX (read from
# each server's environment, which it inherited from the Wine process that started it).
wineserver_pids() {
  local pid
  for pid in $(pgrep wineserver); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -xF "WINEPREFIX=$1" >/dev/null && echo "$pid"  # not -q: tr must not meet a closed pipe
  done
  return 0
}

# start_wineserver: a persistent wineserver for $WINEPREFIX, so that every program starts warm
# and one `wineserver -k` ends them all; prints its pid.
start_wineserver() {
  wineserver -p >/dev/null 2>&1
  local tries
  for ((tries = 0; tries < 50; tries++)); do
    wineserver_pids "$WINEPREFIX" | head -n 1 | grep . && return 0
    sleep 0.1
  done
  return 1
}

# A script's Wine session: set wine_session_started once a Wine program may run in $WINEPREFIX;
# end_wine_session (from the script's EXIT trap) then ends, each by its own pid or prefix, the
# part still running (run_in_session), every Wine process of the prefix and the Xvfb the script
# started (xvfb_pid, scripts/xvfb.sh).
wine_session_started=
wine_session_child=
end_wine_session() {
  [[ -n $wine_session_child ]] && kill "$wine_session_child" 2>/dev/null
  [[ -n $wine_session_started ]] && timeout 30 wineserver -k >/dev/null 2>&1
  [[ -n $wine_session_child ]] && wait "$wine_session_child" 2>/dev/null
  if [[ -n ${xvfb_pid:-} ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  return 0
}

# run_in_session COMMAND...: runs COMMAND in the background and waits for it, so that Ctrl-C is
# handled at once (bash holds a trap until a foreground command ends, and programs under
# `timeout` sit in process groups of their own, which Ctrl-C does not reach); its exit code.
run_in_session() {
  "$@" &
  wine_session_child=$!
  wait "$wine_session_child"
  local status=$?
  wine_session_child=
  return $status
}
