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

# run NAME COMMAND...: status, stdout, stderr and peak memory (KiB) of one run into run.*
run() {
  local status=0
  (ulimit -v "$address_limit" && exec timeout 20 /usr/bin/time -f %M -o run.rss "$quiver" "$@") \
    >run.out 2>run.err || status=$?
  echo "$status" >run.status
}

# check WHAT EXPECTED: the run ended as EXPECTED says (ok, warn:TEXT or fail:TEXT).
check() {
  local what=$1 expected=$2 status lines
  status=$(cat run.status)
  lines=$(wc -l <run.err)
  case $expected in
    ok)
      [[ $status -eq 0 && $lines -eq 0 ]] || note_failure "$what: expected success, got exit $status: $(cat run.err)" ;;
    warn:*)
      [[ $status -eq 0 && $lines -eq 1 && $(cat run.err) == *"${expected#warn:}"* ]] ||
        note_failure "$what: expected exit 0 and a warning '${expected#warn:}', got exit $status: $(cat run.err)" ;;
    fail:*)
      [[ $status -eq 1 && $lines -eq 1 && $(cat run.err) == *"${expected#fail:}"* ]] ||
        note_failure "$what: expected exit 1 and '${expected#fail:}', got exit $status: $(cat run.err)" ;;
  esac
}

# check_verdict WHAT EXPECTED: as check, but warning lines may come before the verdict.
check_verdict() {
  local what=$1 expected=$2 status verdict
  status=$(cat run.status)
  verdict=$(grep -v ': warning: ' run.err || true)
  case $expected in
    ok)
      [[ $status -eq 0 && -z $verdict ]] ||
        note_failure "$what: expected a sound file, got exit $status: $(cat run.err)" ;;
    fail:*)
      [[ $status -eq 1 && $(wc -l <<<"$verdict") -eq 1 && $verdict == *"${expected#fail:}"* ]] ||
        note_failure "$what: expected exit 1 and '${expected#fail:}', got exit $status: $(cat run.err)" ;;
  esac
}

# Peak memory of a sound installer, to compare every damaged one with.
run info fixtures/sound.exe
baseline=$(tail -1 run.rss)
check_memory() {
  local what=$1 size=$2 peak
  peak=$(tail -1 run.rss 2>/dev/null || echo 0)
  [[ $peak =~ ^[0-9]+$ ]] || return 0  # the run was killed before time could report
  ((peak <= baseline + 4096 + 16 * size / 1024)) ||
    note_failure "$what: peak memory $peak KiB for a $size-byte file (sound installer: $baseline KiB)"
}

count=0
while IFS=$'\t' read -r file info entries install files verify; do
  count=$((count + 1))
  input=fixtures/$file
  size=$(stat -c %s "$input")

  run info "$input"
  check "info $file" "$info"
  check_memory "info $file" "$size"
  if [[ $entries != - ]]; then
    listed=$(sed -n 's/^Entries: //p' run.out)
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

summary="$count fixtures"
finish
