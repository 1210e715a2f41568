#!/usr/bin/env bash
# Runs the Win32 test programs (ctest in the cross build) and every tests/wine/scenario-*.sh
# under Wine, on a private Xvfb display, with a Wine prefix and compiled locales kept in build/.
# Needs `make build` first. Exit code 0 when everything passed.
#   run-wine-tests.sh [ctest | scenario-NAME | NAME ...]   only the named parts
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build
export QUIVER_WIN32_DIR=${QUIVER_WIN32_DIR:-$build/win32}
export QUIVER_NATIVE_DIR=${QUIVER_NATIVE_DIR:-$build/native}
export QUIVER_WORK_DIR=${QUIVER_WORK_DIR:-$build/wine-work}
export QUIVER_SCREENSHOT_DIR=${QUIVER_SCREENSHOT_DIR:-$build/screenshots}
export WINEPREFIX=${QUIVER_WINE_PREFIX:-$build/wine-prefix}
export WINEARCH=win32
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
# Wine links the documents folder to $HOME: keep the tests away from the real one.
export HOME=$build/wine-home
# With LOCPATH set glibc only looks here, so every locale a test uses is compiled into it.
export LOCPATH=$build/locales
unset LANG LANGUAGE LC_ALL

test_locales=(en_US fr_FR de_DE de_CH nl_NL ru_RU zh_CN zh_TW hr_HR es_ES sr_RS@latin)
log_dir=$QUIVER_WORK_DIR/logs
started=$SECONDS

for program in quiver-stub.exe gui_driver.exe; do
  if [[ ! -f $QUIVER_WIN32_DIR/$program ]]; then
    echo "wine-test: $QUIVER_WIN32_DIR/$program is missing; run 'make build' first" >&2
    exit 2
  fi
done
if [[ ! -x $QUIVER_NATIVE_DIR/quiver ]]; then
  echo "wine-test: $QUIVER_NATIVE_DIR/quiver is missing; run 'make build' first" >&2
  exit 2
fi
mkdir -p "$HOME" "$LOCPATH" "$log_dir" "$(dirname "$WINEPREFIX")"

# One run per prefix at a time: a second run would share (and at the end kill) our wineserver.
exec 9>"$WINEPREFIX.lock"
if ! flock -w 600 9; then
  echo "wine-test: another run holds $WINEPREFIX.lock" >&2
  exit 2
fi

# sr_RS@latin is compiled as sr_RS.UTF-8@latin, the name glibc looks for.
compile_locales() {
  local locale name dir
  for locale in "${test_locales[@]}"; do
    name=${locale%@*}
    dir=$LOCPATH/$name.UTF-8
    [[ $locale == *@* ]] && dir+=@${locale#*@}
    [[ -f $dir/LC_CTYPE ]] && continue
    rm -rf "$dir.tmp"
    localedef -c -i "$locale" -f UTF-8 "$dir.tmp" >>"$log_dir/localedef.log" 2>&1
    if [[ ! -f $dir.tmp/LC_CTYPE ]]; then
      echo "wine-test: localedef failed for $locale (see $log_dir/localedef.log)" >&2
      return 1
    fi
    mv "$dir.tmp" "$dir"
  done
}


# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
wine_used=
cleanup() {
  [[ -n $wine_used ]] && timeout 30 wineserver -k >/dev/null 2>&1
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Created once and reused; the marker is written only when the whole set-up went through.
prepare_prefix() {
  [[ -f $WINEPREFIX/.quiver-ready ]] && return 0
  echo "wine-test: creating the Wine prefix $WINEPREFIX (once)"
  rm -rf "$WINEPREFIX"
  timeout 300 wineboot -i >"$log_dir/wineboot.log" 2>&1 || {
    echo "wine-test: wineboot failed (see $log_dir/wineboot.log)" >&2
    return 1
  }
  # Without a window manager every window change waits for one; Wine then manages them itself.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >>"$log_dir/wineboot.log" 2>&1 || return 1
  timeout 120 wineserver -w
  touch "$WINEPREFIX/.quiver-ready"
}

requested=("$@")
selected() {
  ((${#requested[@]} == 0)) && return 0
  local wanted
  for wanted in "${requested[@]}"; do
    [[ $1 == "$wanted" || $1 == "scenario-$wanted" ]] && return 0
  done
  return 1
}

compile_locales || exit 1
export LC_ALL=en_US.UTF-8
start_xvfb 90 189 "$log_dir/xvfb.log" || { echo "wine-test: could not start Xvfb" >&2; exit 1; }
wine_used=1
# A server left over from an interrupted run would still talk to its dead display.
timeout 30 wineserver -k >/dev/null 2>&1
prepare_prefix || exit 1
# Kept alive across the tests so that each program starts warm.
wineserver -p >/dev/null 2>&1

failed=()
if selected ctest; then
  echo "wine-test: ctest in $QUIVER_WIN32_DIR"
  if ! (cd "$QUIVER_WIN32_DIR" && ctest --output-on-failure --timeout 120); then
    failed+=(ctest)
  fi
fi
for script in "$root"/tests/wine/scenario-*.sh; do
  [[ -e $script ]] || continue
  name=$(basename "$script" .sh)
  selected "$name" || continue
  echo "wine-test: $name"
  scenario_start=$SECONDS
  if bash "$script"; then
    echo "wine-test: $name passed in $((SECONDS - scenario_start)) s"
  else
    failed+=("$name")
  fi
done

echo "wine-test: finished in $((SECONDS - started)) s"
if ((${#failed[@]})); then
  echo "wine-test: FAILED: ${failed[*]}"
  exit 1
fi
echo "wine-test: all passed"
