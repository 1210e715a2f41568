# shellcheck shell=bash
# Helpers for the scenario scripts (sourced). They run in the environment that
# run-wine-tests.sh exports: WINEPREFIX, DISPLAY, LOCPATH, QUIVER_WIN32_DIR, QUIVER_NATIVE_DIR,
# QUIVER_WORK_DIR, QUIVER_SCREENSHOT_DIR.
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

# language_selected TAG: whether a scenario's row for the language TAG (en, fr, ru, ...) runs;
# QUIVER_LANGUAGES ("en ru zh") narrows the language tables, every row runs without it.
language_selected() {
  [[ -z ${QUIVER_LANGUAGES:-} || " $QUIVER_LANGUAGES " == *" $1 "* ]]
}

# Wine maps the Unix root to drive Z:.
win_path() { printf 'Z:%s' "${1//\//\\}"; }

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

# drive LOCALE NAME [FILE-STEM]: runs the gui_driver steps read from standard input (see
# gui_driver.cpp) under LC_ALL=LOCALE, which a program they start inherits. One pass when every
# step passed, else one failure listing the failed steps. Steps and log: $work/FILE-STEM.*.
drive() {
  local locale=$1 name=$2 stem=${3:-${2//[^A-Za-z0-9_.@-]/-}}
  local steps=$work/$stem.steps log=$work/$stem.log
  cat >"$steps"
  rm -f "$log"
  LC_ALL=$locale timeout 120 wine "$QUIVER_WIN32_DIR/gui_driver.exe" script --file "$(win_path "$steps")" \
    --out "$(win_path "$log")" </dev/null >>"$driver_log" 2>&1
  local status=$?
  if ((status == 0)); then
    pass "$name"
    return 0
  fi
  fail "$name: gui_driver exit code $status (steps: $steps)"
  [[ -f $log ]] && awk '/^FAIL/ { shown = 1; print "    " $0; next }
                        /^  / && shown { print "    " $0; next }
                        { shown = 0 }' "$log"
  return 1
}

# Two small icon files in $work/library.
make_library() {
  mkdir -p "$work/library"
  convert -size 32x32 xc:'#c03030' "$work/library/Red.ico" &&
    convert -size 48x48 xc:'#3060c0' "$work/library/Blue.ico"
}

# pack_installer NAME LIBRARY [quiver pack options]: packs $work/NAME.exe.
pack_installer() {
  local name=$1 library=$2
  shift 2
  if ! "$QUIVER_NATIVE_DIR/quiver" pack "$library" -o "$work/$name.exe" --stub "$QUIVER_WIN32_DIR/quiver-stub.exe" \
    "$@" >"$work/pack-$name.log" 2>&1; then
    fail "quiver pack $name: $(cat "$work/pack-$name.log")"
    return 1
  fi
}

# save_screenshots: every $work/*.bmp that a capture step wrote becomes a PNG in
# $QUIVER_SCREENSHOT_DIR.
save_screenshots() {
  local bmp png
  mkdir -p "$QUIVER_SCREENSHOT_DIR"
  for bmp in "$work"/*.bmp; do
    [[ -e $bmp ]] || continue
    png=$QUIVER_SCREENSHOT_DIR/$(basename "$bmp" .bmp).png
    if convert "$bmp" "$png" 2>>"$work/convert.log"; then rm -f "$bmp"; else fail "cannot convert $bmp"; fi
  done
}

finish() {
  if ((failures)); then
    echo "$scenario: $failures check(s) failed (files in $work)"
    exit 1
  fi
  echo "$scenario: passed"
  exit 0
}
