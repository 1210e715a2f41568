#!/usr/bin/env bash
# Builds the fuzz targets (clang, into build/fuzz), makes their seeds once, and runs each target
# for SECONDS on its growing corpus (build/fuzz/corpus/<target>), JOBS (2) at a time. A finding
# fails the run with exit 1; its input is kept as build/fuzz/findings/<target>-crash-... and
# `TARGET_fuzz FILE` replays it.
# Usage: bash fuzz/run-fuzzers.sh SECONDS [TARGET...]   (QUIVER: a native quiver for the seeds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:?usage: run-fuzzers.sh SECONDS [TARGET...]}
shift
build=build/fuzz
quiver=${QUIVER:-build/native/quiver}
all_targets=(package_reader installer_check library_list text_filter unique_file_name codepage pe_resources)
targets=("${@:-${all_targets[@]}}")

# Longest input per target: whole small installers and lists, short texts and names, program
# images as large as the installer stub.
declare -A max_len=([package_reader]=65536 [installer_check]=65536 [library_list]=65536 [text_filter]=4096
                    [unique_file_name]=2048 [codepage]=4096 [pe_resources]=262144)

CC=clang CXX=clang++ cmake -S fuzz -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-2}" >/dev/null
bash fuzz/update-seeds.sh "$build/seeds" "$quiver"
mkdir -p "$build/findings" "$build/logs"

# run_target TARGET: one target for SECONDS; its line (or the finding) in $build/logs/TARGET.out.
run_target() {
  local target=$1 corpus=$build/corpus/$1 log=$build/logs/$1.log status=0 runs coverage
  mkdir -p "$corpus"
  "$build/${target}_fuzz" "$corpus" "$build/seeds/$target" -max_total_time="$seconds" \
    -max_len="${max_len[$target]}" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 >"$log" 2>&1 || status=$?
  if [[ $status -ne 0 ]]; then
    {
      grep -E -A25 '^==[0-9]+==ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -60 || true
      echo "fuzz: $target found a fault (exit $status); log: $log"
    } >"$build/logs/$target.out"
    return 1
  fi
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log")
  coverage=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
  printf '%s\t%s\t%s\n' "$(date -u +%FT%TZ)" "$target" "${runs// runs in /$'\t'}" >"$build/logs/$target.history"
  echo "fuzz $target: $runs, $coverage, corpus $(find "$corpus" -type f | wc -l) inputs" >"$build/logs/$target.out"
}

# The targets run JOBS at a time (each one's time is wall-clock time, so side by side on their own
# cores they run as many inputs as one after another); their lines come in the targets' order.
for target in "${targets[@]}"; do
  [[ -n ${max_len[$target]:-} ]] || { echo "fuzz: unknown target $target" >&2; exit 2; }
done
pids=()
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= ${JOBS:-2})); do wait -n || true; done
  run_target "$target" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target=${targets[i]}
  if wait "${pids[i]}"; then
    cat "$build/logs/$target.out"
    # Every run adds a line to the history: when, which target, runs, seconds.
    cat "$build/logs/$target.history" >>"$build/history.tsv"
  else
    cat "$build/logs/$target.out" >&2
    failed=1
  fi
done
exit "$failed"
