#!/usr/bin/env bash
# quiver pack on every core: a library of 7,000 SVG documents (the first 7,000 icons of Debian's
# Papirus theme, bench/lib/papirus-library.sh), rendered, read and compressed at the default
# level. Packs it with the default --jobs (the machine's cores) and with --jobs 1, and prints the
# best of QUIVER_BENCH_RUNS runs (1 by default) of each:
#   pack-wall-cpu: <wall s> / <cpu s> = <ratio>     default jobs: the clock against the CPU time
#                                                    (user and system) of all threads; 1 / cores
#                                                    is a perfect share
#   pack-jobs: <default wall s> / <jobs 1 wall s> = <ratio>
# and checks that both installers are the same, byte for byte. Then, where makensis is installed,
# the same icons as ICO files (what quiver ico makes of each SVG) packed by quiver and by makensis
# (Modern UI 2, zlib):
#   pack-vs-nsis: <quiver pack wall s> / <makensis wall s> = <ratio>
#   installer-vs-nsis: <quiver's installer MiB> / <NSIS installer MiB> = <ratio>
# Usage: bash bench/pack_parallel.sh [QUIVER] [WORKDIR]   (WORKDIR keeps the library between runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quiver=$(realpath "${1:-$root/build/native/quiver}")
work=${2:-$root/build/pack-parallel-bench}
runs=${QUIVER_BENCH_RUNS:-1}
count=${QUIVER_BENCH_SVGS:-7000}
# shellcheck source=bench/lib/papirus-library.sh
source "$root/bench/lib/papirus-library.sh"
# shellcheck source=bench/lib/nsis-installer.sh
source "$root/bench/lib/nsis-installer.sh"
# The Papirus libraries are shared with bench/first_window.sh, which keeps them there too.
papirus=$root/build/bench-wine/papirus
mkdir -p "$work" "$papirus"
papirus_svgs "$papirus" "$count"
work=$(realpath "$work")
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
    /usr/bin/time -f '%e %U %S' -o time.txt "$quiver" pack "$papirus/svg-$count" -o "$output" "${stub_option[@]}" "$@" \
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

command -v makensis >/dev/null || { echo "pack-vs-nsis: not run: makensis is not installed (make bench installs it)"; exit 0; }
papirus_icos "$papirus" "$count" "$quiver"
mkdir -p ico
/usr/bin/time -f '%e' -o time.txt "$quiver" pack "$papirus/ico-$count" -o ico/Setup.exe "${stub_option[@]}" >pack.log 2>&1 ||
  { cat pack.log >&2; exit 1; }
ours=$(cat time.txt)
/usr/bin/time -f '%e' -o time.txt bash -c 'source "$1"; nsis_installer "$2" "$3" Papirus' _ \
  "$root/bench/lib/nsis-installer.sh" "$papirus/ico-$count" "$work/nsis" || { cat nsis.log >&2; exit 1; }
theirs=$(cat time.txt)
echo "$count ICO files: quiver pack $ours s, installer $(stat -c %s ico/Setup.exe) bytes;" \
  "makensis $theirs s, installer $(stat -c %s nsis.exe) bytes"
awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "pack-vs-nsis: %.2f s / %.2f s = %.2f\n", o, t, o / t }'
awk -v o="$(stat -c %s ico/Setup.exe)" -v t="$(stat -c %s nsis.exe)" \
  'BEGIN { printf "installer-vs-nsis: %.2f MiB / %.2f MiB = %.3f\n", o / 1048576, t / 1048576, o / t }'
