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
  # Every gui_driver run that ended without its log and was run once more (tests/wine/lib.sh).
  retries=$build/wine-retries.log
  : >"$retries"
  QUIVER_RETRY_LOG=$retries QUIVER_WINE_PASS=$arch bash "${BASH_SOURCE[0]}" "$@" || status=1
  if [[ -n $smoke ]]; then
    if ! wine_arch_runs "$smoke"; then
      echo "wine-test: the install smoke of $(wine_arch_program "$smoke") cannot run: $(wine_failure "$smoke")"
      status=1
    else
      QUIVER_RETRY_LOG=$retries QUIVER_WINE_PASS=$smoke QUIVER_WINE_SMOKE=1 bash "${BASH_SOURCE[0]}" "$@" || status=1
    fi
  fi
  verdict="all passed"
  ((status == 0)) || verdict=FAILED
  retried=$(wc -l <"$retries")
  sed 's/^/wine-test: retried: /' "$retries"
  echo "wine-test: $verdict in $((SECONDS - started)) s: verified $(wine_arch_program "$arch"), $scope${smoke:+, and $(wine_arch_program "$smoke"), install smoke}; retried: $retried"
  exit $status
fi

arch=$QUIVER_WINE_PASS
smoke=${QUIVER_WINE_SMOKE:-}
export QUIVER_WIN32_DIR=${QUIVER_WIN32_DIR:-$build/$arch}
export QUIVER_NATIVE_DIR=${QUIVER_NATIVE_DIR:-$build/native}
export QUIVER_WORK_DIR=${QUIVER_WORK_DIR:-$build/wine-work/$arch}
export QUIVER_SCREENSHOT_DIR=${QUIVER_SCREENSHOT_DIR:-$build/screenshots/$arch}
prefix_base=${QUIVER_WINE_PREFIX:-$build/wine-prefix}-$arch
use_wine "$arch" "$build/wine-tools/$arch"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
# With LOCPATH set glibc only looks here, so every locale a test uses is compiled into it.
export LOCPATH=$build/locales
unset LANG LANGUAGE LC_ALL

# Every locale a scenario uses: each language's own and the others that select one.
# shellcheck source=tests/wine/languages.sh
source "$root/tests/wine/languages.sh"
log_dir=$QUIVER_WORK_DIR/logs
queue=$log_dir/queue
results=$log_dir/results

# A worker: its own Xvfb display, Wine prefix and documents folder ($HOME, which Wine links the
# prefix's documents folder to, away from the real one), running one job of the queue after the
# other until it is empty. Each job is a part of the suite: ctest, or a scenario, or one shard
# of a scenario's languages (QUIVER_LANGUAGE_SHARD=I/N, see languages.sh). What a job prints is
# shown whole once it ends.
if [[ -n ${QUIVER_WINE_WORKER:-} ]]; then
  worker=$QUIVER_WINE_WORKER
  export WINEPREFIX=$prefix_base-$worker
  export HOME=$build/wine-home-$arch-$worker
  mkdir -p "$HOME" "$(dirname "$WINEPREFIX")"
  # One run per prefix at a time: a second run would share (and at the end kill) our wineserver.
  exec 9>"$WINEPREFIX.lock"
  if ! flock -w 600 9; then
    echo "wine-test: another run holds $WINEPREFIX.lock" >&2
    exit 2
  fi
  # shellcheck source=scripts/xvfb.sh
  source "$root/scripts/xvfb.sh"
  trap end_wine_session EXIT
  trap 'exit 130' INT TERM
  if ! start_xvfb 90 189 "$log_dir/xvfb-$worker.log"; then
    echo "wine-test: worker $worker could not start Xvfb" >&2
    exit 1
  fi
  wine_session_started=1
  # A server left over from an interrupted run would still talk to its dead display.
  timeout 30 wineserver -k >/dev/null 2>&1
  if [[ ! -f $WINEPREFIX/.quiver-ready ]] && ! prepare_wine_prefix "$log_dir/wineboot-$worker.log"; then
    echo "wine-test: could not create the Wine prefix $WINEPREFIX (see $log_dir/wineboot-$worker.log)" >&2
    exit 1
  fi
  # Kept alive across the jobs so that each program starts warm; a first program fills a new
  # prefix's caches (fonts above all), which would otherwise slow the first window of a part.
  wineserver -p >/dev/null 2>&1
  export LC_ALL=en_US.UTF-8
  timeout 120 wine "$QUIVER_WIN32_DIR/localized_strings_test.exe" >/dev/null 2>&1
  while job=$(flock "$queue.lock" bash -c 'head -n 1 "$0" && sed -i 1d "$0"' "$queue") && [[ -n $job ]]; do
    read -r name shard <<<"$job"
    label=$name${shard:+ (languages $shard)}
    job_log=$log_dir/job-$name${shard:+-${shard%/*}}.log
    job_start=$SECONDS
    if [[ $name == ctest ]]; then
      run_in_session ctest --test-dir "$QUIVER_WIN32_DIR" --output-on-failure --timeout 120 \
        ${smoke:+-R dialog_templates} >"$job_log" 2>&1
    else
      QUIVER_LANGUAGE_SHARD=$shard run_in_session bash "$root/tests/wine/$name.sh" >"$job_log" 2>&1
    fi
    status=$?
    verdict="passed in $((SECONDS - job_start)) s"
    ((status == 0)) || verdict="FAILED after $((SECONDS - job_start)) s"
    {
      flock 8
      echo "wine-test: $label"
      cat "$job_log"
      echo "wine-test: $label $verdict"
      echo "$label|$status|$((SECONDS - job_start))" >>"$results"
    } 8>"$results.lock"
  done
  exit 0
fi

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
mkdir -p "$LOCPATH" "$log_dir"
started=$SECONDS

# Each is compiled under its own name (sr_RS.UTF-8@latin, the name glibc looks for) from its
# source (sr_RS@latin).
mapfile -t test_locales < <(locale_rows)
test_locales=("${test_locales[@]%|*}")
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

# The scenarios that walk the language table, and into how many shards of its languages each is
# cut, so that the workers share them; the others run whole. The longest parts go first.
declare -A shards=(
  [scenario-wizard-pages]=8 [scenario-startup-error]=4 [scenario-install-languages]=4
  [scenario-wizard-languages]=2 [scenario-language-selection]=2
)
longest_first=(scenario-wizard-pages scenario-hostile-entries scenario-startup-error scenario-install-languages)
jobs=()
# No more shards than QUIVER_LANGUAGES leaves languages: a shard without one would check nothing.
languages_left=$(narrowed_language_count)
add_jobs() {
  local name=$1 count=${shards[$1]:-1} i
  selected "$name" || return 0
  ((count > languages_left)) && count=$((languages_left > 0 ? languages_left : 1))
  if ((count == 1)); then
    jobs+=("$name")
  else
    for ((i = 0; i < count; i++)); do jobs+=("$name $i/$count"); done
  fi
}
for name in "${longest_first[@]}"; do [[ -e $root/tests/wine/$name.sh ]] && add_jobs "$name"; done
add_jobs ctest
for script in "$root"/tests/wine/scenario-*.sh; do
  name=$(basename "$script" .sh)
  named_in "$name" "${longest_first[@]}" || add_jobs "$name"
done

compile_locales || exit 1
: >"$results"
printf '%s\n' "${jobs[@]}" >"$queue"
# Two cores keep three workers busy: much of a scenario is waiting for Wine and the display.
workers=${QUIVER_WINE_WORKERS:-3}
((workers > ${#jobs[@]})) && workers=${#jobs[@]}
echo "wine-test: ${#jobs[@]} parts in $workers Wine prefixes side by side"
worker_pids=()
# Ctrl-C reaches the workers, which end their sessions themselves; this level waits for them.
trap 'kill "${worker_pids[@]}" 2>/dev/null; wait; exit 130' INT TERM
for ((i = 1; i <= workers; i++)); do
  QUIVER_WINE_WORKER=$i bash "${BASH_SOURCE[0]}" &
  worker_pids+=($!)
done
status=0
for pid in "${worker_pids[@]}"; do wait "$pid" || status=1; done

failed=()
while IFS='|' read -r label code seconds; do
  ((code == 0)) || failed+=("$label")
done <"$results"
done_count=$(wc -l <"$results")
if ((done_count != ${#jobs[@]})); then
  failed+=("$((${#jobs[@]} - done_count)) parts never ran")
fi
((status == 0)) || [[ ${#failed[@]} -gt 0 ]] || failed+=("a worker")
echo "wine-test: $arch pass finished in $((SECONDS - started)) s"
if ((${#failed[@]})); then
  echo "wine-test: $arch pass FAILED: ${failed[*]}"
  exit 1
fi
echo "wine-test: $arch pass: all passed"
