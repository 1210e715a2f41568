#!/usr/bin/env bash
# quiver pack of a library.ini: every [library] text, [icons] in their order, [formats]
# overrides, .icns files with a preview made from their own images, the .ico beside them or the
# one [previews] names (only what the welcome page draws stored); folder mode installs every file;
# a folder with a library.ini uses it; mistakes name the file and line and leave nothing behind.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons
bash "$fixtures/make-icns.sh" icns
printf 'Read me.\n' > info.txt
cat > library.ini <<'INI'
; Desk icons, in the order the installer shows them
[library]
title = Desk Icons
subtitle = For your desk
author = A. Painter
website = https://example.org/desk
description = Icons for a desk: trash, printer, computer
info = info.txt

[icons]
Trash = icns/Trash.icns
Printer = icns/Printer.icns
Computer = icons/Computer.ico
Big Computer = icns/Computer.icns

[formats]
Computer = 7
INI
"$quiver" pack library.ini -o Setup.exe > pack.log
grep -qx "preview of icns/Printer.icns: icns/Printer.ico beside it, 3 images" pack.log ||
  fail "manifest: no word on Printer.icns's preview: $(cat pack.log)"
"$quiver" info Setup.exe --json > info.json
"$quiver" info Setup.exe > info.txt.out
"$quiver" verify Setup.exe > verify.log
grep -q "ok: 4 entries (3 icns)" verify.log || fail "verify: $(cat verify.log)"
"$quiver" install Setup.exe installed > install.log

python3 - <<'PY' || fail "info --json does not give back the manifest"
import json, os, struct
info = json.load(open("info.json"))
assert info["title"] == "Desk Icons" and info["subtitle"] == "For your desk", info
assert info["author"] == "A. Painter" and info["webSite"] == "https://example.org/desk"
assert info["description"] == "Icons for a desk: trash, printer, computer"
assert info["informationText"] == "Read me.\r\n"
entries = info["entries"]
assert [e["name"] for e in entries] == ["Trash", "Printer", "Computer", "Big Computer"], entries
assert [e["kind"] for e in entries] == ["icns", "icns", "ico", "icns"]
# Format counts: the icns file's images, the override, the ICO's images.
assert [e["formatCount"] for e in entries] == [4, 4, 7, 2], [e["formatCount"] for e in entries]
for e in entries:
    if e["kind"] == "icns":
        sides = [(i["width"], i["height"], i["bitCount"], i["intact"]) for i in e["images"]]
        assert sides == [(16, 16, 32, True), (32, 32, 32, True), (48, 48, 32, True)], (e["name"], sides)
installed = {"Trash.icns": "icns/Trash.icns", "Printer.icns": "icns/Printer.icns",
             "Computer.ico": "icons/Computer.ico", "Big Computer.icns": "icns/Computer.icns"}
assert sorted(os.listdir("installed")) == sorted(installed), os.listdir("installed")
for name, source in installed.items():
    assert open("installed/" + name, "rb").read() == open(source, "rb").read(), name
assert info["totalSize"] == sum(os.path.getsize(s) for s in installed.values())
PY
grep -q "preview images: 16x16@32 32x32@32 48x48@32" info.txt.out || fail "info text lacks the preview images"

# The Printer preview is Printer.ico itself: find it in the package through quiver's own reader.
python3 - <<'PY' || fail "the .ico beside an .icns file is not its preview"
import struct, zlib
data = open("Setup.exe", "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections, optional = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
end = 0
for i in range(sections):
    size, pointer = struct.unpack_from("<II", data, pe + 24 + optional + 40 * i + 16)
    end = max(end, size + pointer)
b, u = struct.unpack_from("<II", data, end)
package = zlib.decompress(data[end + 8:end + 4 + b])
assert len(package) == u
preview = open("icns/Printer.ico", "rb").read()
icns = open("icns/Printer.icns", "rb").read()
wrapper = b"icns" + struct.pack("<I", len(preview)) + preview + icns
assert wrapper in package
PY

# A folder with a library.ini packs as that manifest, byte for byte.
mkdir -p project && cp -r library.ini info.txt icons icns project/
"$quiver" pack project -o FromFolder.exe -q
cmp -s <("$quiver" info FromFolder.exe --json) info.json || fail "a folder's library.ini is not used"

# A folder without one: every .ico and .icns file is an entry of its own, by file name, and is
# installed; Printer.icns's preview is made from its own images, not taken from Printer.ico.
"$quiver" pack icns -o Folder.exe > folder.log
[[ $("$quiver" info Folder.exe --json | python3 -c 'import json,sys; print(" ".join(e["name"] + "." + e["kind"] for e in json.load(sys.stdin)["entries"]))') \
  == "Computer.icns Printer.icns Printer.ico Trash.icns" ]] || fail "folder mode: $("$quiver" info Folder.exe)"
grep -q "read 4 icon files" folder.log || fail "folder mode: $(cat folder.log)"
grep -qx "preview of icns/Printer.icns: its own images, 16, 32 and 48 px as stored" folder.log ||
  fail "folder mode: no word on Printer.icns's preview: $(cat folder.log)"
grep -qx "preview of icns/Computer.icns: its own images, 16 px scaled down from 128 px, 32 px scaled down from 128 px and 48 px scaled down from 128 px" folder.log ||
  fail "folder mode: no word on Computer.icns's preview: $(cat folder.log)"
"$quiver" install Folder.exe folder-installed > /dev/null
for file in Computer.icns Printer.icns Printer.ico Trash.icns; do
  cmp -s "icns/$file" "folder-installed/$file" || fail "folder mode: $file not installed as it is"
done

# An ICO whose only image is in PNG form packs with a warning.
python3 - <<'PY'
import struct
png = open("/usr/share/icons/Adwaita/48x48/devices/printer.png", "rb").read()
open("pngonly.ico", "wb").write(struct.pack("<HHHBBBBHHII", 0, 1, 1, 48, 48, 0, 0, 1, 32, len(png), 22) + png)
PY
printf '[icons]\nPNG only = pngonly.ico\n' > png.ini
"$quiver" pack png.ini -o Png.exe -q 2> png.err
grep -q "all its images are stored in PNG form; the welcome page will show an empty cell for 'PNG only'" png.err ||
  fail "no warning for a PNG-only ICO: $(cat png.err)"

# [previews] names an icns entry's preview: only what the welcome page can draw is stored (the
# 256-pixel PNG-form image is left out), and pack says so.
python3 - <<'PY'
import struct
ico = open("icons/Computer.ico", "rb").read()
png = open("/usr/share/icons/Adwaita/256x256/places/user-trash.png", "rb").read()
count = struct.unpack_from("<H", ico, 4)[0]
records = [bytearray(ico[6 + 16 * i:22 + 16 * i]) for i in range(count)]
blocks = [ico[struct.unpack_from("<I", r, 12)[0]:][:struct.unpack_from("<I", r, 8)[0]] for r in records]
records.append(bytearray(struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png), 0)))
blocks.append(png)
offset = 6 + 16 * len(records)
out = bytearray(struct.pack("<HHH", 0, 1, len(records)))
for record, block in zip(records, blocks):
    struct.pack_into("<I", record, 12, offset)
    out += record
    offset += len(block)
open("Big.ico", "wb").write(out + b"".join(blocks))
PY
printf '[previews]\nTrash = Big.ico\n[icons]\nTrash = icns/Trash.icns\n' > named.ini
"$quiver" pack named.ini -o Named.exe > named.log
grep -qx "preview of icns/Trash.icns: Big.ico (named at named.ini:2), 3 of 4 images kept, [0-9.]* KB" named.log ||
  fail "named preview: $(cat named.log)"
"$quiver" info Named.exe | grep -q "preview images: 16x16@32 32x32@32 48x48@32$" || fail "named preview: $("$quiver" info Named.exe)"
"$quiver" info Named.exe --json | python3 -c '
import json, os, sys
size = json.load(sys.stdin)["entries"][0]["dataSize"]
png = os.path.getsize("/usr/share/icons/Adwaita/256x256/places/user-trash.png")
assert size <= 8 + os.path.getsize("Big.ico") - png - 16 + os.path.getsize("icns/Trash.icns"), size
' || fail "named preview: the PNG-form image is stored"

# The Name.ico beside an .icns file that has nothing to draw: a warning, and its own images.
mkdir -p beside && cp icns/Trash.icns beside/ && cp pngonly.ico beside/Trash.ico
printf '[icons]\nTrash = beside/Trash.icns\n' > beside.ini
"$quiver" pack beside.ini -o Beside.exe > beside.log 2> beside.err
grep -qx "quiver pack: warning: beside.ini:2: beside/Trash.icns: the ICO beside it is no preview (beside/Trash.ico: its only image is not one the welcome page can draw); made from its own images" beside.err ||
  fail "an unusable Name.ico beside: $(cat beside.err)"
grep -q "^preview of beside/Trash.icns: its own images" beside.log || fail "an unusable Name.ico beside: $(cat beside.log)"

# Mistakes: one line naming the manifest and its line; no installer and no temporary file left.
cp icons/Computer.ico "icons/Été.ico"
mistakes=(
  "[icons]\nA = icons/Computer.ico\nB = icons/Missing.ico\n|bad.ini:3: icons/Missing.ico: No such file"
  "[icons]\nA = info.txt\n|bad.ini:2: info.txt: not an ICO file"
  "[icons]\nÉté = icons/Computer.ico\nété = icons/Été.ico\n|bad.ini:3: the name 'été' is taken by bad.ini:2"
  "[icons]\nA = icons/Computer.ico\nB = icns/Trash.icns\na = icons/Printer.ico\n|bad.ini:4: the name 'a' is taken by bad.ini:2"
  "[icons]\nA = icns/Trash.icns\nB = icons/Computer.ico\na = icns/Printer.icns\n|bad.ini:4: the name 'a' is taken by bad.ini:2"
  "[icons]\nAUX = icons/Computer.ico\n|bad.ini:2: the name 'AUX' is not a file name Windows accepts"
  "[icons]\n图标 = icons/Computer.ico\n|bad.ini:2: the name '图标' does not convert: line 1, column 1: '图' (U+56FE) is not in code page 1252"
  "[library]\ntitle = x\nsubtitel = y\n[icons]\nA = icons/Computer.ico\n|bad.ini:3: unknown key 'subtitel' in [library]"
  "[library]\ninfo = nothing.txt\n[icons]\nA = icons/Computer.ico\n|bad.ini:2: info: nothing.txt: No such file"
  "[icons]\nA = icons/Computer.ico\n[formats]\nA = lots\n|bad.ini:4: the format count of 'A' is not a whole number"
  "[icons]\nA = icns/Trash.ico\nB = icons/Computer.ico\n|bad.ini:2: icns/Trash.ico: No such file"
  "[icons]\nA = icons/Computer.ico\n[previews]\nA = icons/Printer.ico\n|bad.ini:4: [previews] names 'A', which [icons] does not list as an .icns file"
  "[icons]\nA = icns/Trash.icns\n[previews]\nA = pngonly.ico\n|bad.ini:4: preview: pngonly.ico: its only image is not one the welcome page can draw"
  "[icons]\nA = icns/Trash.icns\n[previews]\nA = icons/Missing.ico\n|bad.ini:4: preview: icons/Missing.ico: No such file"
)
for mistake in "${mistakes[@]}"; do
  printf '%b' "${mistake%%|*}" > bad.ini
  expected=${mistake#*|}
  expect_failure err.txt "$quiver" pack bad.ini -o Bad.exe
  grep -qF "quiver pack: $expected" err.txt || fail "expected '$expected', got: $(cat err.txt)"
  if [[ -e Bad.exe ]] || compgen -G 'Bad.exe.tmp-*' >/dev/null; then fail "$expected: output left behind"; fi
done
# A broken icns file and an unwritable output.
head -c 100 icns/Trash.icns > Broken.icns
printf '[icons]\nBroken = Broken.icns\n' > bad.ini
expect_failure err.txt "$quiver" pack bad.ini -o Bad.exe
grep -q "bad.ini:2: Broken.icns: the icns header states" err.txt || fail "broken icns: $(cat err.txt)"
expect_failure err.txt "$quiver" pack library.ini -o no-such-folder/Setup.exe
finish
