#!/usr/bin/env bash
# quiver pack on every core: a library of some 3,000 SVG documents (bench/lib/svg-library.sh),
# rendered, read and compressed at the default level. Packs it with the default --jobs (the
# machine's cores) and with --jobs 1, and prints the best of QUIVER_BENCH_RUNS runs (1 by
# default) of each:
#   pack-wall-cpu: <wall s> / <cpu s> = <ratio>     default jobs: the clock against the CPU time
#                                                    (user and system) of all threads; 1 / cores
#                                                    is a perfect share
#   pack-jobs: <default wall s> / <jobs 1 wall s> = <ratio>
# and checks that both installers are the same, byte for byte.
# Usage: bash bench/pack_parallel.sh [QUIVER] [WORKDIR]   (WORKDIR keeps the library between runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quiver=$(realpath "${1:-$root/build/native/quiver}")
work=${2:-$root/build/pack-parallel-bench}
runs=${QUIVER_BENCH_RUNS:-1}
count=${QUIVER_BENCH_SVGS:-3000}
# shellcheck source=bench/lib/svg-library.sh
source "$root/bench/lib/svg-library.sh"
mkdir -p "$work"
make_svg_library "$work" "$count"
cd "$work"

stub_option=()
if ! "$quiver" --version | grep -q "stub built in" && [[ -z ${QUIVER_STUB:-} ]]; then
  python3 "$root/tests/fixtures/make-test-stub.py" stub.exe
  stub_option=(--stub stub.exe)
fi

# best OUTPUT JOBS...: packs the library `runs` times and prints the wall and CPU seconds of the
# run with the least wall time.
best() {
  local output=$1 best_wall='' best_cpu='' wall cpu
  shift
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %U %S' -o time.txt "$quiver" pack svg-library -o "$output" "${stub_option[@]}" "$@" \
      >pack.log 2>&1 || { cat pack.log >&2; return 1; }
    read -r wall cpu < <(awk '{ printf "%s %.2f\n", $1, $2 + $3 }' time.txt)
    if [[ -z $best_wall ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall best_cpu=$cpu
    fi
  done
  echo "$best_wall $best_cpu"
}

# The output's file name is part of the installer (its version details): one name, two folders.
mkdir -p default serial
read -r wall cpu < <(best default/Setup.exe)
read -r serial_wall serial_cpu < <(best serial/Setup.exe --jobs 1)
cmp -s default/Setup.exe serial/Setup.exe ||
  { echo "pack-parallel: the installers of --jobs 1 and the default differ" >&2; exit 1; }
echo "library: $count SVG documents, $(nproc) cores; installer $(stat -c %s default/Setup.exe) bytes"
echo "default jobs: wall $wall s, CPU $cpu s; --jobs 1: wall $serial_wall s, CPU $serial_cpu s"
awk -v w="$wall" -v c="$cpu" 'BEGIN { printf "pack-wall-cpu: %.2f s / %.2f s = %.2f\n", w, c, w / c }'
awk -v w="$wall" -v s="$serial_wall" 'BEGIN { printf "pack-jobs: %.2f s / %.2f s = %.2f\n", w, s, w / s }'
