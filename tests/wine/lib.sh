# shellcheck shell=bash
# Helpers for the scenario scripts (sourced), with the language table (languages.sh) and the walks
# through the wizard (walks.sh). They run in the environment that
# wine_runner.py exports: WINEPREFIX, DISPLAY, LOCPATH, QUIVER_WIN32_DIR, QUIVER_NATIVE_DIR,
# QUIVER_WORK_DIR, QUIVER_SCREENSHOT_DIR.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
# shellcheck source=tests/wine/languages.sh
source "$root/tests/wine/languages.sh"
# shellcheck source=tests/wine/walks.sh
source "$root/tests/wine/walks.sh"

scenario=$(basename "$0" .sh)
# A shard of the scenario's languages (see languages.sh) works in a folder of its own.
work=$QUIVER_WORK_DIR/$scenario${QUIVER_LANGUAGE_SHARD:+-part${QUIVER_LANGUAGE_SHARD%/*}}
rm -rf "$work"
mkdir -p "$work"
failures=0
checks=0
driver_log=$work/gui_driver.log

fail() {
  echo "  FAIL: $*"
  failures=$((failures + 1))
  checks=$((checks + 1))
}
pass() {
  echo "  ok: $*"
  checks=$((checks + 1))
}

# table_begin NAME [TAG...] ... table_end: a loop over a table of cases. One that made no check (no
# row selected, every row skipped) fails, saying so: a table that ran no row verified nothing. A
# table of some languages only names them (TAG...; its loop takes them from `table_languages`):
# when QUIVER_LANGUAGES or the runner's shard leaves none of them, it says "not run" instead.
table_name=
table_mark=0
table_languages=()
tables_not_run=0
table_begin() {
  table_name=$1
  shift
  table_languages=("$@")
  table_mark=$checks
}
table_end() {
  ((checks > table_mark)) && return
  local tag
  if ((${#table_languages[@]})); then
    for tag in "${table_languages[@]}"; do
      language_selected "$tag" && { fail "$table_name: no row of the table made a check"; return; }
    done
    echo "  not run: $table_name (the languages selected leave out ${table_languages[*]})"
    tables_not_run=$((tables_not_run + 1))
    return
  fi
  fail "$table_name: no row of the table made a check"
}

# The Unix folder behind the prefix's Documents folder (wineboot links it to $HOME).
documents_dir() {
  (cd "$WINEPREFIX/drive_c/users/$(id -un)/Documents" 2>/dev/null && pwd -P) || echo "$HOME"
}

# gui_driver under the default locale; its messages go to the scenario's log.
gui_driver() {
  timeout 60 wine "$QUIVER_WIN32_DIR/gui_driver.exe" "$@" </dev/null >>"$driver_log" 2>&1
}

# locale_env LOCALE: the environment that gives a Windows program the locale LOCALE: LC_ALL, or
# for CTYPE/MESSAGES the two apart, as Wine reads them: the code page for programs that are not
# Unicode from LC_CTYPE, the user's language from LC_MESSAGES.
locale_env() {
  if [[ $1 == */* ]]; then
    echo "-u LC_ALL LANG=${1%/*} LC_CTYPE=${1%/*} LC_MESSAGES=${1#*/}"
  else
    echo "LC_ALL=$1"
  fi
}

# start_program LOCALE LOG EXE [ARGS...]: starts a Windows program in the background under the
# given locale (see locale_env); its pid is in $program_pid.
start_program() {
  local locale=$1 log=$2
  shift 2
  # shellcheck disable=SC2046  # the words of the environment
  env $(locale_env "$locale") wine "$@" </dev/null >"$log" 2>&1 &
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

# drive_clears: the folders the next drive installs into, which held nothing before it. Should its
# steps run once more, they are removed first, so that the checks after it see the second run's
# files alone, not beside the first run's (or its " (2)" copies). Each drive empties the list.
drive_clears=()

# drive LOCALE NAME [FILE-STEM]: runs the gui_driver steps read from standard input (see
# gui_driver.cpp) under LOCALE (see locale_env), which a program they start inherits: one check,
# passed when every step passed. drive.py runs the driver, once more when Wine ended it, and says
# what failed. Steps, log and the started program's pid: $work/FILE-STEM.*.
drive() {
  local locale=$1 name=$2 stem=${3:-${2//[^A-Za-z0-9_.@-]/-}} clears=() folder
  # --option=value: a value that starts with "-" (a stem made of a name in another script) is
  # still the option's value.
  for folder in "${drive_clears[@]}"; do clears+=("--clear=$folder"); done
  drive_clears=()
  checks=$((checks + 1))
  # shellcheck disable=SC2046  # the words of the environment
  env $(locale_env "$locale") python3 "$root/tests/wine/drive.py" "--work=$work" "--scenario=$scenario" "--name=$name" \
    "--stem=$stem" "${clears[@]}" && return 0
  failures=$((failures + 1))
  return 1
}

# set_dpi N: the screen resolution that programs started from now on see (LOGPIXELSY); 96 is
# Wine's default. A scenario that changes it sets it back before it ends.
set_dpi() {
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >>"$driver_log" 2>&1 ||
    fail "cannot set the screen to $1 dpi"
}

# check_text_fit NAME REPORT DPI COUNT: the report that gui_driver's `start --text-fit` made
# lists at least COUNT dialogs, all measured at DPI, and no text that does not fit its control.
check_text_fit() {
  local name=$1 report=$2 dpi=$3 count=$4 dialogs clipped wrong_dpi
  if [[ ! -s $report ]]; then
    fail "$name: no dialog was measured"
    return 1
  fi
  dialogs=$(grep -c '^dialog ' "$report")
  wrong_dpi=$(grep '^dialog ' "$report" | grep -vc " at $dpi dpi:")
  clipped=$(grep -c '^  clipped ' "$report")
  if ((dialogs >= count && wrong_dpi == 0 && clipped == 0)); then
    pass "$name: every text of $dialogs dialogs fits at $dpi dpi"
    return 0
  fi
  fail "$name: $dialogs dialogs measured (expected $count), $wrong_dpi not at $dpi dpi, $clipped texts clipped"
  grep -E '^(dialog .* [1-9][0-9]* clipped|  clipped )' "$report" | sed 's/^/    /'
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

# pack_colour_cells NAME TITLE: one ICO per row of the caller's `cells` ("name|side:colour ...|..."),
# each image a solid opaque 32-bit colour (the 256 pixel one in BMP form like the rest), listed in
# $work/library.ini and packed as $work/NAME.exe.
# shellcheck disable=SC2154 # cells: the calling scenario's table
pack_colour_cells() {
  local name=$1 cell entry images image manifest inputs
  mkdir -p "$work/library"
  manifest=$'[library]\ntitle = '"$2"$'\n[icons]'
  for cell in "${cells[@]}"; do
    IFS='|' read -r entry images _ <<<"$cell"
    inputs=()
    for image in $images; do
      inputs+=(-size "${image%%:*}x${image%%:*}" "xc:#${image#*:}")
    done
    convert "${inputs[@]}" -alpha set -compress none "$work/library/$entry.ico" || fail "cannot draw $entry.ico"
    manifest+=$'\n'"$entry = library/$entry.ico"
  done
  printf '%s\n' "$manifest" >"$work/library.ini"
  pack_installer "$name" "$work/library.ini"
}

# save_screenshots: every $work/*.bmp that a capture step wrote becomes a PNG in
# $QUIVER_SCREENSHOT_DIR.
save_screenshots() {
  local bmps=("$work"/*.bmp)
  [[ -e ${bmps[0]} ]] || return 0
  mkdir -p "$QUIVER_SCREENSHOT_DIR"
  # One ImageMagick run for them all: the scenarios save hundreds.
  if mogrify -path "$QUIVER_SCREENSHOT_DIR" -format png "${bmps[@]}" 2>>"$work/convert.log"; then
    rm -f "${bmps[@]}"
  else
    fail "cannot convert the screenshots in $work"
  fi
}

finish() {
  if ((checks == 0 && tables_not_run > 0)); then
    echo "$scenario: not run: the languages selected leave out those of its tables"
    exit 0
  fi
  if ((checks == 0)); then
    echo "$scenario: FAILED: it made no check (every check skipped, or its tables ran no row)"
    exit 1
  fi
  if ((failures)); then
    echo "$scenario: $failures check(s) failed (files in $work)"
    exit 1
  fi
  echo "$scenario: passed"
  exit 0
}
