#!/usr/bin/env bash
# Payload size and compression time of quiver pack (libdeflate at its highest level) against
# zlib at level 9 on the same package: a library of real icons made from Debian's Adwaita theme
# (every icon the theme has at 16, 32 and 48 pixels, as 32-bit ICO files with a 256-pixel PNG
# image where the theme has a large picture, and three icns files). Prints
#   payload: <ours> / <zlib9> = <ratio>
# and the best of a few runs of each compressor, and of the whole pack command.
# Usage: bash bench/payload_bench.sh [QUIVER] [WORKDIR]   (WORKDIR keeps the library between runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quiver=$(realpath "${1:-$root/build/native/quiver}")
work=${2:-$root/build/payload-bench}
runs=${QUIVER_BENCH_RUNS:-3}
# shellcheck source=bench/lib/adwaita-library.sh
source "$root/bench/lib/adwaita-library.sh"
mkdir -p "$work"
make_adwaita_library "$work"
cd "$work"

stub_option=()
if ! "$quiver" --version | grep -q "stub built in" && [[ -z ${QUIVER_STUB:-} ]]; then
  python3 "$root/tests/fixtures/make-test-stub.py" stub.exe
  stub_option=(--stub stub.exe)
fi

now() { date +%s%N; }
best_pack_ns=''
best_compress=''
for ((i = 0; i < runs; i++)); do
  start=$(now)
  "$quiver" pack library -o ours.exe "${stub_option[@]}" > pack.log
  elapsed=$(($(now) - start))
  [[ -z $best_pack_ns || $elapsed -lt $best_pack_ns ]] && best_pack_ns=$elapsed
  seconds=$(sed -n 's/^compressed .* in \([0-9.]*\) s$/\1/p' pack.log)
  if [[ -z $best_compress ]] || awk -v a="$seconds" -v b="$best_compress" 'BEGIN { exit !(a < b) }'; then
    best_compress=$seconds
  fi
done
files=$(find library -name '*.ic*' | wc -l)

python3 - ours.exe "$runs" "$best_compress" "$best_pack_ns" "$files" <<'PY'
import struct, sys, time, zlib
path, runs, ours_seconds, pack_ns, files = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
data = open(path, "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections, optional = struct.unpack_from("<HH", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
end = max(sum(struct.unpack_from("<II", data, pe + 24 + optional + 40 * i + 16)) for i in range(sections))
block, inflated = struct.unpack_from("<II", data, end)
ours = block - 4
package = zlib.decompress(data[end + 8:end + 4 + block])
assert len(package) == inflated
best = None
for _ in range(runs):
    start = time.perf_counter()
    zlib9 = len(zlib.compress(package, 9))
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(f"library: {files} icon files, package {len(package)} bytes")
print(f"payload: {ours} / {zlib9} = {ours / zlib9:.4f}")
print(f"compression: libdeflate level 12 {ours_seconds * 1000:.0f} ms, zlib level 9 {best * 1000:.0f} ms "
      f"({ours_seconds / best:.1f}x the time)")
print(f"quiver pack, whole command: {pack_ns / 1e6:.0f} ms")
PY
