#!/usr/bin/env bash
# quiver install: three installs of one installer into one folder give name.ico, name (2).ico
# and name (3).ico with the stored bytes; an icns entry installs the file after its preview;
# a failure exits 1 with one line naming the entry and keeps what was written.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

# ICO files with one directory record and recognisable bytes.
mkdir library
python3 - "$fixtures" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import ico_file
for name, seed, size in (('Star', 1, 700), ('Moon', 2, 1500), ('Sun (2)', 3, 90)):
    open(f'library/{name}.ico', 'wb').write(ico_file([bytes((seed + i) & 255 for i in range(size - 22))]))
PY

"$quiver" pack library -o icons.exe --title "Sky" >/dev/null

for run in 1 2 3; do
  "$quiver" install icons.exe dest >"install-$run.log" || fail "install $run exited with $?"
done
grep -q '^\[100%\] ' install-1.log || fail "no plain progress lines without a terminal"
grep -q '^3 files written to ' install-1.log || fail "no summary: $(cat install-1.log)"
grep -q 'renamed: Star.ico -> Star (3).ico' install-3.log || fail "third install does not report its renames"

# 'Sun (2)' carries a counter group: its second copy takes the bare name, its third 'Sun (3)'.
expected=("Moon.ico:Moon" "Moon (2).ico:Moon" "Moon (3).ico:Moon" "Star.ico:Star" "Star (2).ico:Star"
  "Star (3).ico:Star" "Sun (2).ico:Sun (2)" "Sun.ico:Sun (2)" "Sun (3).ico:Sun (2)")
# entries DIR: the names in DIR, each followed by |.
entries() { find "$1" -mindepth 1 -maxdepth 1 -printf '%P|'; }
[[ $(find dest -mindepth 1 -maxdepth 1 | wc -l) -eq ${#expected[@]} ]] || fail "dest holds: $(entries dest)"
for pair in "${expected[@]}"; do
  name=${pair%%:*}
  cmp -s "library/${pair#*:}.ico" "dest/$name" || fail "dest/$name differs from library/${pair#*:}.ico"
done

# An icns entry (D = 5000, P = 1200): the installed .icns file is the last 3792 bytes.
python3 - "$fixtures" <<'PY'
import struct, sys
sys.path.insert(0, sys.argv[1])
from package_bytes import icns_wrapper, ico_file, installer, le32, package, text_field
preview = ico_file([bytes(1178)])
apple = b'icns' + struct.pack('>I', 3792) + bytes((7 * i) & 255 for i in range(3784))
data = icns_wrapper(preview, apple)
assert len(data) == 5000 and len(preview) == 1200
texts = {field: text_field(b'Apple' if field == 0 else b'') for field in range(7)}
record = le32(5) + b'Comet' + le32(1) + le32(len(data)) + data  # a name stored without its NUL
open('apple.exe', 'wb').write(installer(package(texts=texts, records=[record], total_size=len(data))))
open('comet.icns', 'wb').write(apple)
PY
"$quiver" install apple.exe icns-dest >/dev/null || fail "icns install exited with $?"
cmp -s comet.icns icns-dest/Comet.icns || fail "Comet.icns is not the last 3792 bytes of the entry"
[[ $(stat -c %s icns-dest/Comet.icns) -eq 3792 ]] || fail "Comet.icns has the wrong size"

# A folder where the second file goes: exit 1, one line on stderr, the first file stays.
mkdir -p blocked/Star.ico
expect_failure blocked.err "$quiver" install icons.exe blocked
grep -q "entry 'Star'" blocked.err || fail "failure message does not name the entry: $(cat blocked.err)"
[[ -f blocked/Moon.ico && ! -e blocked/Sun\ \(2\).ico ]] || fail "blocked install left: $(entries blocked)"

# A dry run names the targets and writes nothing.
"$quiver" install icons.exe dest --dry-run >dry.log
grep -q 'Star.ico -> .*/dest/Star (4).ico' dry.log || fail "dry run: $(cat dry.log)"
[[ $(find dest -mindepth 1 -maxdepth 1 | wc -l) -eq ${#expected[@]} ]] || fail "dry run wrote files"
finish
