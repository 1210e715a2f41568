#!/usr/bin/env bash
# `quiver install` against `cp -r` of the same icon files: the installer reads and inflates its
# package and writes every file through the copy engine; cp only copies. Runs the two in turn and
# prints the median wall time of each and their ratio, then the median CPU time (user and system)
# of each, and quiver's peak memory against its bound, the inflated package and 8 MiB:
#   install: <quiver install ms> / <cp -r ms> = <ratio>
#   install-memory: <peak KiB> / <package + 8 MiB, KiB> = <ratio>   (at most 1 meets the bound)
# Usage: bash bench/install_vs_cp.sh [QUIVER] [WORKDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quiver=$(realpath "${1:-build/native/quiver}")
if [[ -n ${2:-} ]]; then
  work=$2
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
files=${QUIVER_BENCH_FILES:-1000}
runs=${QUIVER_BENCH_RUNS:-5}
mkdir -p "$work"
cd "$work"
rm -rf library dest-*

# Icon-sized files (4 to 40 KB): a header, then bytes that deflate about as well as icon images.
python3 - "$files" <<'PY'
import os, random, struct, sys
random.seed(7)
os.makedirs('library', exist_ok=True)
for i in range(int(sys.argv[1])):
    size = random.randint(4096, 40960)
    body = bytearray(size - 22)
    for j in range(0, len(body), 64):
        body[j:j + 16] = random.randbytes(16)
    head = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, 1, 32, len(body), 22)
    open(f'library/icon-{i:05d}.ico', 'wb').write(head + bytes(body))
PY
stub_option=()
if [[ -z ${QUIVER_STUB:-} && ! -f $(dirname "$quiver")/../win32/quiver-stub.exe ]]; then
  python3 "$root/tests/fixtures/make-test-stub.py" stub.exe
  stub_option=(--stub stub.exe)
fi
# The pictures are not drawable; pack's warnings about that go to a log. Its report gives the
# inflated package's size, which the memory bound is measured from.
"$quiver" pack library -o library.exe "${stub_option[@]}" --json >pack.json 2>pack.log || { cat pack.log >&2; exit 1; }
package=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["packageSize"])' pack.json)

now() { date +%s%N; }
# timed DEST LOG COMMAND...: wall nanoseconds of COMMAND writing into a fresh DEST; its user and
# system seconds and peak memory (KiB) go to LOG.
timed() {
  local dest=$1 log=$2 start
  shift 2
  rm -rf "$dest"
  sync
  start=$(now)
  /usr/bin/time -f '%U %S %M' -a -o "$log" "$@" >/dev/null
  echo $(($(now) - start))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >install.times
: >cp.times
: >install.usage
: >cp.usage
for ((i = 0; i < runs; i++)); do
  timed dest-run install.usage "$quiver" install library.exe dest-run >>install.times
  timed dest-run cp.usage cp -r library dest-run >>cp.times
done
[[ $(find dest-run -type f | wc -l) -eq $files ]] || { echo "install_vs_cp: cp copied the wrong number of files" >&2; exit 1; }
rm -rf dest-run
bytes=$(du -sb library | cut -f1)
cpu() { awk '{ print ($1 + $2) * 1000 }' "$1" | median; }
echo "  $files icon files, $((bytes / 1048576)) MiB, package of $package bytes; median of $runs runs each"
echo "  CPU time (user and system): quiver install $(cpu install.usage) ms, cp -r $(cpu cp.usage) ms"
awk -v i="$(median <install.times)" -v c="$(median <cp.times)" 'BEGIN {
  printf "install: %.1f ms / %.1f ms = %.2f\n", i / 1e6, c / 1e6, i / c }'
awk -v peak="$(awk '{ print $3 }' install.usage | sort -n | tail -n 1)" -v package="$package" 'BEGIN {
  bound = package / 1024 + 8192
  printf "install-memory: %d KiB / %d KiB = %.2f\n", peak, bound, peak / bound }'
