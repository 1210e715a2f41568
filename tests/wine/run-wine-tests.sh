#!/usr/bin/env bash
# Runs the Win32 test programs (ctest in the cross build) and every tests/wine/scenario-*.sh
# under Wine, on a private Xvfb display, with a Wine prefix and compiled locales kept in build/.
# Needs `make build` first. Exit code 0 when everything passed.
#   run-wine-tests.sh [ctest | scenario-NAME | NAME ...]   only the named parts
#
# Which program is verified depends on the host (scripts/wine-env.sh tells what it can run):
# - where 32-bit Wine runs, the whole suite runs the 32-bit program (build/win32, the one that
#   ships) in a win32 prefix, and then the 64-bit build gets an install smoke (its templates and
#   manifest, and whole installations in three languages) so that path keeps working;
# - where only 64-bit Wine runs (kernels without 32-bit execution), the whole suite runs the
#   64-bit build (build/win64) in a win64 prefix: the same sources, compiled for x86-64;
# - QUIVER_WINE_ARCH=win32 or win64 forces one whole suite, and fails where it cannot run.
# No Wine at all is a failure, never a skip. The first and last lines say what was verified.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build
# shellcheck source=scripts/wine-env.sh
source "$root/scripts/wine-env.sh"

# One pass of the suite per architecture, each in a process of its own (its own display,
# prefix and clean-up); this top level only chooses the passes and reports.
if [[ -z ${QUIVER_WINE_PASS:-} ]]; then
  # A pass ends itself on Ctrl-C (cleaning up); this level then stops instead of going on.
  trap 'exit 130' INT TERM
  started=$SECONDS
  if ! arch=$(choose_wine_arch "${QUIVER_WINE_ARCH:-}" 2>"$build/wine-arch.err"); then
    echo "wine-test: FAILED: the Windows program cannot be verified: $(cat "$build/wine-arch.err")"
    exit 1
  fi
  smoke=
  [[ -z ${QUIVER_WINE_ARCH:-} && $arch == win32 ]] && smoke=win64
  scope="whole suite"
  (($#)) && scope="only $*"
  echo "wine-test: verifying $(wine_arch_program "$arch") (build/$arch/quiver-stub.exe), $scope${smoke:+, then the install smoke of $(wine_arch_program "$smoke")}"
  status=0
  QUIVER_WINE_PASS=$arch bash "${BASH_SOURCE[0]}" "$@" || status=1
  if [[ -n $smoke ]]; then
    if ! wine_arch_runs "$smoke"; then
      echo "wine-test: the install smoke of $(wine_arch_program "$smoke") cannot run: $(wine_failure "$smoke")"
      status=1
    else
      QUIVER_WINE_PASS=$smoke QUIVER_WINE_SMOKE=1 bash "${BASH_SOURCE[0]}" "$@" || status=1
    fi
  fi
  verdict="all passed"
  ((status == 0)) || verdict=FAILED
  echo "wine-test: $verdict in $((SECONDS - started)) s: verified $(wine_arch_program "$arch"), $scope${smoke:+, and $(wine_arch_program "$smoke"), install smoke}"
  exit $status
fi

arch=$QUIVER_WINE_PASS
smoke=${QUIVER_WINE_SMOKE:-}
export QUIVER_WIN32_DIR=${QUIVER_WIN32_DIR:-$build/$arch}
export QUIVER_NATIVE_DIR=${QUIVER_NATIVE_DIR:-$build/native}
export QUIVER_WORK_DIR=${QUIVER_WORK_DIR:-$build/wine-work/$arch}
export QUIVER_SCREENSHOT_DIR=${QUIVER_SCREENSHOT_DIR:-$build/screenshots/$arch}
export WINEPREFIX=${QUIVER_WINE_PREFIX:-$build/wine-prefix}-$arch
use_wine "$arch" "$build/wine-tools/$arch"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
# Wine links the documents folder to $HOME: keep the tests away from the real one.
export HOME=$build/wine-home
# With LOCPATH set glibc only looks here, so every locale a test uses is compiled into it.
export LOCPATH=$build/locales
unset LANG LANGUAGE LC_ALL

# Every locale a scenario uses: each language's own and the others that select one.
# shellcheck source=tests/wine/languages.sh
source "$root/tests/wine/languages.sh"
mapfile -t test_locales < <(locale_rows)
test_locales=("${test_locales[@]%|*}")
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

# Each is compiled under its own name (sr_RS.UTF-8@latin, the name glibc looks for) from its
# source (sr_RS@latin).
compile_locales() {
  local locale dir
  for locale in "${test_locales[@]}"; do
    dir=$LOCPATH/$locale
    [[ -f $dir/LC_CTYPE ]] && continue
    rm -rf "$dir.tmp"
    localedef -c -i "${locale/.UTF-8/}" -f UTF-8 "$dir.tmp" >>"$log_dir/localedef.log" 2>&1
    if [[ ! -f $dir.tmp/LC_CTYPE ]]; then
      echo "wine-test: localedef failed for $locale (see $log_dir/localedef.log)" >&2
      return 1
    fi
    mv "$dir.tmp" "$dir"
  done
}


# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
trap end_wine_session EXIT
trap 'exit 130' INT TERM

prepare_prefix() {
  [[ -f $WINEPREFIX/.quiver-ready ]] && return 0
  echo "wine-test: creating the Wine prefix $WINEPREFIX (once)"
  prepare_wine_prefix "$log_dir/wineboot.log" && return 0
  echo "wine-test: could not create the Wine prefix (see $log_dir/wineboot.log)" >&2
  return 1
}

requested=("$@")
# The smoke of the second architecture: its templates and manifest, and whole installations in
# three languages of three code pages.
if [[ -n $smoke ]]; then
  export QUIVER_LANGUAGES="en ru zh"
  smoke_parts=(ctest scenario-install-languages)
fi
named_in() {
  local name=$1 wanted
  shift
  for wanted in "$@"; do
    [[ $name == "$wanted" || $name == "scenario-$wanted" ]] && return 0
  done
  return 1
}
selected() {
  if [[ -n $smoke ]]; then named_in "$1" "${smoke_parts[@]}" || return 1; fi
  ((${#requested[@]} == 0)) || named_in "$1" "${requested[@]}"
}

compile_locales || exit 1
export LC_ALL=en_US.UTF-8
start_xvfb 90 189 "$log_dir/xvfb.log" || { echo "wine-test: could not start Xvfb" >&2; exit 1; }
wine_session_started=1
# A server left over from an interrupted run would still talk to its dead display.
timeout 30 wineserver -k >/dev/null 2>&1
prepare_prefix || exit 1
# Kept alive across the tests so that each program starts warm.
wineserver -p >/dev/null 2>&1

failed=()
if selected ctest; then
  echo "wine-test: ctest in $QUIVER_WIN32_DIR${smoke:+ (templates and manifest)}"
  if ! run_in_session ctest --test-dir "$QUIVER_WIN32_DIR" --output-on-failure --timeout 120 ${smoke:+-R dialog_templates}; then
    failed+=(ctest)
  fi
fi
for script in "$root"/tests/wine/scenario-*.sh; do
  [[ -e $script ]] || continue
  name=$(basename "$script" .sh)
  selected "$name" || continue
  echo "wine-test: $name"
  scenario_start=$SECONDS
  if run_in_session bash "$script"; then
    echo "wine-test: $name passed in $((SECONDS - scenario_start)) s"
  else
    failed+=("$name")
  fi
done

echo "wine-test: $arch pass finished in $((SECONDS - started)) s"
if ((${#failed[@]})); then
  echo "wine-test: $arch pass FAILED: ${failed[*]}"
  exit 1
fi
echo "wine-test: $arch pass: all passed"
