#!/usr/bin/env bash
# Runs every benchmark: the Google Benchmark suite, then each bench/*.sh script.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -x build/native/quiver_bench ]]; then
  build/native/quiver_bench --benchmark_min_time=0.2
fi
for script in bench/*.sh; do
  [[ -e $script ]] || continue
  echo "== $script"
  bash "$script" build/native/quiver
done
