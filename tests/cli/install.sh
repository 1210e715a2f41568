#!/usr/bin/env bash
# quiver install: three installs of one installer into one folder give name.ico, name (2).ico
# and name (3).ico with the stored bytes; an icns entry installs the file after its preview;
# a failure exits 1 with one line naming the entry and keeps what was written.
# Usage: bash install.sh QUIVER WORKDIR
set -euo pipefail
quiver=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work/library"
cd "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ICO files with one directory record and recognisable bytes, and a minimal program image for
# packing when no installer stub has been built.
python3 - <<'PY'
import struct
def ico(seed, size):
    head = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 16, 16, 0, 0, 1, 32, size - 22, 22)
    return head + bytes((seed + i) & 255 for i in range(size - len(head)))
for name, seed, size in (('Star', 1, 700), ('Moon', 2, 1500), ('Sun (2)', 3, 90)):
    open(f'library/{name}.ico', 'wb').write(ico(seed, size))
pe = bytearray(512)
pe[0:2] = b'MZ'
struct.pack_into('<I', pe, 0x3C, 64)
pe[64:68] = b'PE\0\0'
struct.pack_into('<HH', pe, 68, 0x14C, 1)
struct.pack_into('<II', pe, 64 + 24 + 16, 256, 256)  # one section: 256 bytes at offset 256
open('fake-stub.exe', 'wb').write(pe)
PY

stub_option=()
if [[ -z ${QUIVER_STUB:-} && ! -f $(dirname "$quiver")/../win32/quiver-stub.exe ]]; then
  stub_option=(--stub fake-stub.exe)
fi
"$quiver" pack library -o icons.exe --title "Sky" "${stub_option[@]}" >/dev/null

for run in 1 2 3; do
  "$quiver" install icons.exe dest >"install-$run.log" || fail "install $run exited with $?"
done
grep -q '^\[100%\] ' install-1.log || fail "no plain progress lines without a terminal"
grep -q '^3 files written to ' install-1.log || fail "no summary: $(cat install-1.log)"
grep -q 'renamed: Star.ico -> Star (3).ico' install-3.log || fail "third install does not report its renames"

# 'Sun (2)' carries a counter group: its second copy takes the bare name, its third 'Sun (3)'.
expected=("Moon.ico:Moon" "Moon (2).ico:Moon" "Moon (3).ico:Moon" "Star.ico:Star" "Star (2).ico:Star"
  "Star (3).ico:Star" "Sun (2).ico:Sun (2)" "Sun.ico:Sun (2)" "Sun (3).ico:Sun (2)")
[[ $(ls dest | wc -l) -eq ${#expected[@]} ]] || fail "dest holds: $(ls dest | tr '\n' '|')"
for pair in "${expected[@]}"; do
  name=${pair%%:*}
  cmp -s "library/${pair#*:}.ico" "dest/$name" || fail "dest/$name differs from library/${pair#*:}.ico"
done

# An icns entry (D = 5000, P = 1200): the installed .icns file is the last 3792 bytes.
python3 - <<'PY'
import struct, zlib
def text(s):
    b = s.encode('cp1252') + b'\0'
    return struct.pack('<I', len(b)) + b
preview = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 16, 16, 0, 0, 1, 32, 1178, 22) + bytes(1178)
apple = b'icns' + struct.pack('>I', 3792) + bytes((7 * i) & 255 for i in range(3784))
data = b'icns' + struct.pack('<I', len(preview)) + preview + apple
assert len(data) == 5000 and len(preview) == 1200
texts = text('Apple') + bytes(12) + b''.join(text(t) for t in ('', '', '', '', '', ''))
name = b'Comet'
entries = struct.pack('<i', 1) + struct.pack('<I', len(name)) + name + struct.pack('<iI', 1, len(data)) + data
package = struct.pack('<II', len(texts), len(data)) + texts + entries
stream = zlib.compress(package, 9)
stub = open('fake-stub.exe', 'rb').read()
open('apple.exe', 'wb').write(stub + struct.pack('<II', 4 + len(stream), len(package)) + stream)
open('comet.icns', 'wb').write(apple)
PY
"$quiver" install apple.exe icns-dest >/dev/null || fail "icns install exited with $?"
cmp -s comet.icns icns-dest/Comet.icns || fail "Comet.icns is not the last 3792 bytes of the entry"
[[ $(stat -c %s icns-dest/Comet.icns) -eq 3792 ]] || fail "Comet.icns has the wrong size"

# A folder where the second file goes: exit 1, one line on stderr, the first file stays.
mkdir -p blocked/Star.ico
set +e
"$quiver" install icons.exe blocked >blocked.out 2>blocked.err
status=$?
set -e
[[ $status -eq 1 ]] || fail "blocked install exited with $status"
[[ $(wc -l <blocked.err) -eq 1 ]] || fail "failure message is not one line: $(cat blocked.err)"
grep -q "entry 'Star'" blocked.err || fail "failure message does not name the entry: $(cat blocked.err)"
[[ -f blocked/Moon.ico && ! -e blocked/Sun\ \(2\).ico ]] || fail "blocked install left: $(ls blocked | tr '\n' '|')"

# A dry run names the targets and writes nothing.
"$quiver" install icons.exe dest --dry-run >dry.log
grep -q 'Star.ico -> .*/dest/Star (4).ico' dry.log || fail "dry run: $(cat dry.log)"
[[ $(ls dest | wc -l) -eq ${#expected[@]} ]] || fail "dry run wrote files"
echo "install: ok"
