#!/usr/bin/env bash
# An icns file with ARGB elements, as icon tools on macOS write them: ic04 (16 px, run-length
# coded planes) and ic05 (32 px, raw) beside a 128 px PNG. pack takes the 16 and 32 px preview
# images as stored, scales only the 48 px one, counts three images, and installs the file as it is.
# Then elements written by another program (tests/fixtures/argb-other-writer.icns, made by
# @fiahfy/icns through make-icns-argb.js, which this test runs again): made into the installer's
# icon, every pixel of its 16 and 32 px images is the one that program was given.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

mkdir icns
python3 - <<'PY'
import struct
def element(kind, data):
    return kind + struct.pack(">I", len(data) + 8) + data
def planes(side, pixel):
    """ARGB planes, each coded as runs where bytes repeat and literal stretches elsewhere."""
    out = b"ARGB"
    for channel in range(4):
        plane = bytes(pixel(i % side, i // side)[channel] for i in range(side * side))
        i = 0
        while i < len(plane):
            run = 1
            while i + run < len(plane) and run < 130 and plane[i + run] == plane[i]:
                run += 1
            if run >= 3:
                out += bytes([run + 125, plane[i]])
                i += run
                continue
            start = i
            while i < len(plane) and i - start < 128 and not (i + 2 < len(plane) and plane[i] == plane[i + 1] == plane[i + 2]):
                i += 1
            out += bytes([i - start - 1]) + plane[start:i]
    return out
pixel = lambda x, y: (255, 200, 16 * x, 16 * y) if y < 8 else (128 + x, 40, 80, 120)
raw = b"".join(bytes((255, 8 * x, 8 * y, 100)) for y in range(32) for x in range(32))
png = open("/usr/share/icons/Adwaita/256x256/places/user-trash.png", "rb").read()
body = element(b"ic04", planes(16, pixel)) + element(b"ic05", raw) + element(b"ic08", png)
open("icns/Drawn.icns", "wb").write(b"icns" + struct.pack(">I", len(body) + 8) + body)
PY

"$quiver" pack icns -o Setup.exe >pack.log 2>pack.err || fail "pack: $(cat pack.err)"
grep -q "preview of icns/Drawn.icns: its own images, 16 and 32 px as stored, 48 px scaled down from 256 px" pack.log ||
  fail "pack output: $(cat pack.log)"
"$quiver" info Setup.exe --json >info.json
python3 - <<'PY' || fail "info: $(cat info.json)"
import json
entry = json.load(open("info.json"))["entries"][0]
assert entry["formatCount"] == 3, entry
assert [(i["width"], i["bitCount"]) for i in entry["images"]] == [(16, 32), (32, 32), (48, 32)], entry
PY
"$quiver" install Setup.exe installed >/dev/null
cmp -s installed/Drawn.icns icns/Drawn.icns || fail "the icns file is not installed as it is"

for tool in node wrestool icotool convert; do
  command -v $tool >/dev/null || fail "$tool is not installed (make setup)"
done
node "$fixtures/make-icns-argb.js" Other.icns || fail "@fiahfy/icns did not write the fixture (make setup: npm ci)"
cmp -s Other.icns "$fixtures/argb-other-writer.icns" ||
  note_failure "make-icns-argb.js now writes another file than tests/fixtures/argb-other-writer.icns"
"$quiver" pack icns -o Other.exe -q --installer-icon "$fixtures/argb-other-writer.icns" 2>other.err ||
  fail "pack with the other writer's icns as the installer's icon: $(cat other.err)"
group=$(wrestool -l --type=14 Other.exe | head -1 | sed -nE "s/.*--name='?([^ ']+).*/\1/p")
[[ -n $group ]] || fail "Other.exe: wrestool finds no icon group"
wrestool -x --type=14 --name="$group" Other.exe >other.ico
mkdir other && icotool -x -o other other.ico
for side in 16 32; do
  png=$(ls other/*_${side}x${side}x32.png 2>/dev/null | head -1)
  [[ -n $png ]] || { note_failure "no $side px image in the icon: $(icotool -l other.ico)"; continue; }
  convert "$png" -depth 8 "RGBA:other-$side.rgba"
  # The pixels make-icns-argb.js draws; a transparent pixel's colour is not kept by the ICO form.
  python3 - "other-$side.rgba" "$side" <<'PY' || note_failure "the $side px image is not the other writer's pixels"
import sys
data, side = open(sys.argv[1], "rb").read(), int(sys.argv[2])
assert len(data) == side * side * 4, len(data)
wrong = []
for y in range(side):
    for x in range(side):
        alpha = 0 if x < side / 4 else 255 if y < side / 2 else 128
        drawn = (x * 255 // (side - 1), 40 if y < side / 2 else 200, 30 if (x + y) % 2 else 220, alpha)
        got = tuple(data[(y * side + x) * 4:(y * side + x) * 4 + 4])
        if got[3] != alpha or (alpha and got != drawn):
            wrong.append(((x, y), got, drawn))
assert not wrong, "%d pixels differ, first %s" % (len(wrong), wrong[0])
PY
done
finish
