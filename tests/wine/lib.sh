# shellcheck shell=bash
# Helpers for the scenario scripts (sourced). They run in the environment that
# run-wine-tests.sh exports: WINEPREFIX, DISPLAY, LOCPATH, QUIVER_WIN32_DIR, QUIVER_NATIVE_DIR,
# QUIVER_WORK_DIR.
set -u

scenario=$(basename "$0" .sh)
work=$QUIVER_WORK_DIR/$scenario
rm -rf "$work"
mkdir -p "$work"
failures=0
driver_log=$work/gui_driver.log

fail() {
  echo "  FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "  ok: $*"; }

# Wine maps the Unix root to drive Z:.
win_path() { printf 'Z:%s' "$1"; }

# gui_driver under the default locale; its messages go to the scenario's log.
gui_driver() {
  timeout 60 wine "$QUIVER_WIN32_DIR/gui_driver.exe" "$@" </dev/null >>"$driver_log" 2>&1
}

# start_program LOCALE LOG EXE [ARGS...]: starts a Windows program in the background under the
# given LC_ALL; its pid is in $program_pid.
start_program() {
  local locale=$1 log=$2
  shift 2
  LC_ALL=$locale wine "$@" </dev/null >"$log" 2>&1 &
  program_pid=$!
}

# wait_program PID SECONDS: the program's exit code, or 124 (and the program killed) when it
# is still running after SECONDS.
wait_program() {
  local pid=$1 tenths=$(($2 * 10))
  while kill -0 "$pid" 2>/dev/null && ((tenths-- > 0)); do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 124
  fi
  wait "$pid"
}

# run_program LOCALE LOG SECONDS EXE [ARGS...]: runs a program to its end; its exit code.
run_program() {
  local locale=$1 log=$2 seconds=$3
  shift 3
  start_program "$locale" "$log" "$@"
  wait_program "$program_pid" "$seconds"
}

finish() {
  if ((failures)); then
    echo "$scenario: $failures check(s) failed (files in $work)"
    exit 1
  fi
  echo "$scenario: passed"
  exit 0
}
