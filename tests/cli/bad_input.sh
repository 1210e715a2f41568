#!/usr/bin/env bash
# Damaged installers (tests/fixtures/make-bad-installers.py: cut at every boundary, absurd sizes,
# bad checksums, out-of-range offsets, hostile names) through quiver info, preview, install and
# verify:
# each gives its expected outcome, a refusal being exit 1 with one line on stderr, never a crash
# or a hang; memory stays near what a sound installer needs; nothing is written outside the
# destination folder.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"
python3 "$fixtures/make-bad-installers.py" fixtures

# An allocation the file cannot justify fails the run: a sanitizer build stops at any single
# allocation above 64 MiB, any other build runs with 256 MiB of address space.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=64:allocator_may_return_null=0
address_limit=unlimited
grep -q -a -m1 __asan_init "$quiver" || address_limit=$((256 * 1024))

# run COMMAND...: one run of the tool, its stdout in run.out; its exit code, the lines it wrote
# to stderr and its peak memory (KiB, empty when it was killed before time could report) in
# run_status, run_errors and run_peak. Read with builtins: a few thousand runs are made.
run() {
  run_status=0
  (ulimit -v "$address_limit" && exec timeout 20 /usr/bin/time -f %M -o run.rss "$quiver" "$@") \
    >run.out 2>run.err || run_status=$?
  mapfile -t run_errors <run.err
  local rss=()
  [[ -s run.rss ]] && mapfile -t rss <run.rss
  run_peak=${rss[-1]:-}
  [[ $run_peak =~ ^[0-9]+$ ]] || run_peak=
}

# check WHAT EXPECTED: the run ended as EXPECTED says (ok, warn:TEXT or fail:TEXT).
check() {
  local what=$1 expected=$2 lines=${#run_errors[@]} said="${run_errors[*]}"
  case $expected in
    ok)
      [[ $run_status -eq 0 && $lines -eq 0 ]] || note_failure "$what: expected success, got exit $run_status: $said" ;;
    warn:*)
      [[ $run_status -eq 0 && $lines -eq 1 && $said == *"${expected#warn:}"* ]] ||
        note_failure "$what: expected exit 0 and a warning '${expected#warn:}', got exit $run_status: $said" ;;
    fail:*)
      [[ $run_status -eq 1 && $lines -eq 1 && $said == *"${expected#fail:}"* ]] ||
        note_failure "$what: expected exit 1 and '${expected#fail:}', got exit $run_status: $said" ;;
  esac
}

# check_verdict WHAT EXPECTED: as check, but warning lines may come before the verdict.
check_verdict() {
  local what=$1 expected=$2 line verdict=()
  for line in "${run_errors[@]}"; do
    [[ $line == *": warning: "* ]] || verdict+=("$line")
  done
  case $expected in
    ok)
      [[ $run_status -eq 0 && ${#verdict[@]} -eq 0 ]] ||
        note_failure "$what: expected a sound file, got exit $run_status: ${run_errors[*]}" ;;
    fail:*)
      [[ $run_status -eq 1 && ${#verdict[@]} -eq 1 && ${verdict[0]} == *"${expected#fail:}"* ]] ||
        note_failure "$what: expected exit 1 and '${expected#fail:}', got exit $run_status: ${run_errors[*]}" ;;
  esac
}

# Peak memory of a sound installer, to compare every damaged one with.
run info fixtures/sound.exe
baseline=$run_peak
check_memory() {
  local what=$1 size=$2
  [[ -n $run_peak ]] || return 0  # the run was killed before time could report
  ((run_peak <= baseline + 4096 + 16 * size / 1024)) ||
    note_failure "$what: peak memory $run_peak KiB for a $size-byte file (sound installer: $baseline KiB)"
}

# QUIVER_TEST_SHARD=I/N (ctest runs the table in halves side by side): the cases whose place is
# I modulo N.
shard=${QUIVER_TEST_SHARD:-0/1}
place=-1
count=0
while IFS=$'\t' read -r file info entries install files verify; do
  place=$((place + 1))
  ((place % ${shard#*/} == ${shard%/*})) || continue
  count=$((count + 1))
  input=fixtures/$file
  size=$(stat -c %s "$input")

  run info "$input"
  check "info $file" "$info"
  check_memory "info $file" "$size"
  if [[ $entries != - ]]; then
    listed=
    while read -r line; do [[ $line == "Entries: "* ]] && listed=${line#Entries: }; done <run.out
    [[ $listed == "$entries" ]] || note_failure "info $file: $listed entries listed, expected $entries"
  fi

  # preview draws what the installer would show, without a word about a damaged list.
  preview=$info
  [[ $info == warn:* ]] && preview=ok
  [[ $info == fail:* ]] || [[ $entries != 0 ]] || preview="fail:no entries to show"
  run preview "$input" -o preview.png
  check "preview $file" "$preview"
  check_memory "preview $file" "$size"

  sandbox=sandbox/${file%.exe}
  mkdir -p "$sandbox"
  run install "$input" "$sandbox/dest"
  check "install $file" "$install"
  check_memory "install $file" "$size"
  outside=$(find "$sandbox" -mindepth 1 -maxdepth 1 ! -name dest | wc -l)
  [[ $outside -eq 0 ]] || note_failure "install $file wrote outside the destination: $(ls "$sandbox")"
  written=0
  [[ -d $sandbox/dest ]] && written=$(find "$sandbox/dest" -type f | wc -l)
  [[ $written -eq $files ]] || note_failure "install $file: $written files installed, expected $files"

  run verify "$input"
  check_verdict "verify $file" "$verify"
  check_memory "verify $file" "$size"
done <fixtures/cases.tsv

summary="$count of $((place + 1)) fixtures, shard $shard"
finish
