#!/usr/bin/env bash
# Runs every benchmark, then prints one line per measure for scripts to read:
#   NAME: <ours> / <floor> = <ratio>
# startup and compositing from the Google Benchmark suite (bench/*_bench.cpp), the lines that
# bench/*.sh print (install, payload, startup-wine-gdi), and stub-bytes: the installer stub's
# size against the 74,240 bytes of the classic program.
# The Wine lines run the cross build that this host's Wine runs (win32 where 32-bit Wine starts,
# else win64; QUIVER_WINE_ARCH forces one) and name it: startup-wine-gdi[win64]. stub-bytes is
# always the shipped 32-bit stub.
# Environment: QUIVER_NATIVE_DIR (build/native), QUIVER_WIN32_DIR (the cross build to run under
# Wine; by default build/ARCH).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${QUIVER_NATIVE_DIR:-build/native}
out=build/bench
mkdir -p "$out"
lines=$out/lines.txt
: >"$lines"
ratio_line='^[a-z][a-z0-9-]*(\[[a-z0-9]+\])?: [^ ]+( [a-zA-Z]+)? / [^ ]+( [a-zA-Z]+)? = [0-9.]+$'

if [[ -x $native/quiver_bench ]]; then
  echo "== Google Benchmark"
  "$native/quiver_bench" --benchmark_filter='-^(startup|compositing)/' --benchmark_min_time=0.2
  # The measures against a floor: medians of repeated runs, in a file for the ratios.
  "$native/quiver_bench" --benchmark_filter='^(startup|compositing)/' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$out/floors.json" --benchmark_out_format=json
  python3 - "$out/floors.json" >>"$lines" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {run["run_name"]: run["real_time"] for run in runs if run.get("aggregate_name") == "median"}
for name in ("startup", "compositing"):
    ours, floor = median[f"{name}/ours/real_time"], median[f"{name}/floor/real_time"]
    print(f"{name}: {ours:.1f} ms / {floor:.1f} ms = {ours / floor:.2f}")
PY
fi

for script in bench/*.sh; do
  [[ -e $script ]] || continue
  echo "== $script"
  status=0
  bash "$script" "$native/quiver" 2>&1 | tee "$out/script.log" || status=$?
  ((status == 0)) || echo "bench: $script failed (exit $status)" >&2
  grep -E "$ratio_line" "$out/script.log" >>"$lines" || true
done

stub=build/win32/quiver-stub.exe
if [[ -f $stub ]]; then
  awk -v size="$(stat -c %s "$stub")" 'BEGIN { printf "stub-bytes: %d / 74240 = %.2f\n", size, size / 74240 }' >>"$lines"
fi

echo "== summary"
cat "$lines"
