#!/usr/bin/env bash
# The reason, once, and right: each pack error names the file once, and one run names every
# refused file of a folder or a manifest; a cursor is refused as a cursor, a PNG file named .ico
# as a PNG image, a BMP-form image with an impossible header as damage naming the image (and
# verify fails on it with the same reason); a folder of cursors alone is refused naming what pack
# takes; PNG-form-only files stay a warning named as such; info lists PNG-form images with their
# size, as readable but not previewed by the installer (or damaged), and an icns entry's stored
# and installed sizes.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons
bash "$fixtures/make-icns.sh" icns
python3 - "$fixtures" <<'PY'
import os, struct, sys
sys.path.insert(0, sys.argv[1])
from package_bytes import bitmap_block, ico_file
png = open("/usr/share/icons/Adwaita/48x48/devices/printer.png", "rb").read()
big = open("/usr/share/icons/Adwaita/256x256/places/user-trash.png", "rb").read()
cursor = bytearray(ico_file([bitmap_block(32, 1)]))
cursor[2] = 2
os.makedirs("bad", exist_ok=True)
files = {
    "Pointer.cur": bytes(cursor),
    "Pointer.ico": bytes(cursor),
    "Favicon.ico": png,
    "Tall.ico": ico_file([bitmap_block(16, 8), bitmap_block(32, 32, stored_height=-64)]),
    "Wide.ico": ico_file([bitmap_block(16, 32, width=70000)]),
    "Short.ico": ico_file([bitmap_block(16, 8)[:-10]]),
}
for name, data in files.items():
    open("bad/" + name, "wb").write(data)
open("PngOnly.ico", "wb").write(ico_file([png]))
open("Mixed.ico", "wb").write(ico_file([bitmap_block(16, 8), big]))
open("Broken.ico", "wb").write(ico_file([bitmap_block(16, 8), big[:33] + bytes(len(big) - 33)]))
PY

# Each bad file alone in a folder and named in a manifest: the file named once, the right reason.
reasons=(
  "Pointer.ico|a cursor (an ICO directory of type 2), not an icon file"
  "Favicon.ico|a PNG image, not an ICO file (web favicons are often PNG files named .ico)"
  "Tall.ico|image 2 of 2 is damaged: its header states a negative height (-64)"
  "Wide.ico|image 1 of 1 is damaged: its header states 70000 x 16 pixels, more than the 4096 a side the installer reads"
  "Short.ico|image 1 of 1 is damaged: its header states 16 x 16 pixels at 8 bits, whose rows need 1384 bytes; its block holds 1374"
)
for reason in "${reasons[@]}"; do
  file=${reason%%|*} why=${reason#*|}
  rm -rf one && mkdir one && cp "bad/$file" one/
  expect_failure err.txt "$quiver" pack one -o Bad.exe
  [[ $(cat err.txt) == "quiver pack: one/$file: $why" ]] || fail "folder $file: $(cat err.txt)"
  printf '[icons]\nX = bad/%s\n' "$file" > one.ini
  expect_failure err.txt "$quiver" pack one.ini -o Bad.exe
  [[ $(cat err.txt) == "quiver pack: one.ini:2: bad/$file: $why" ]] || fail "manifest $file: $(cat err.txt)"
  [[ ! -e Bad.exe ]] || fail "$file: an installer was written"
done

# Every refusal in one run, as a compiler reports all its errors: a folder of all the bad files,
# a PNG set whose 24 px picture holds 22 x 22 pixels and a good icon names each bad file once, in
# order, then how many were refused; nothing is written. A manifest does the same, with its
# unreadable text file too.
rm -rf all && mkdir all && cp bad/*.ico icons/Computer.ico all/
convert -size 22x22 xc:red PNG32:all/Odd-24.png
convert -size 16x16 xc:red PNG32:all/Odd-16.png
{
  for reason in "${reasons[@]}"; do
    file=${reason%%|*}
    echo "$file|quiver pack: all/$file: ${reason#*|}"
  done
  echo "Odd-24.png|quiver pack: all/Odd-24.png: named 24 px but 22 x 22 pixels"
} | LC_ALL=C sort | cut -d'|' -f2 >expected.err
echo "quiver pack: 6 of 7 icon files refused; no installer written" >>expected.err
status_of "$quiver" pack all -o Bad.exe 2>all.err >/dev/null
[[ $status -eq 1 ]] || fail "a folder of bad files: exit $status"
diff -u expected.err all.err >all.diff || fail "a folder of bad files: $(cat all.diff)"
[[ ! -e Bad.exe ]] || fail "a folder of bad files: an installer was written"
{
  echo "[library]"
  echo "info = missing.txt"
  echo "[icons]"
  echo "Good = all/Computer.ico"
  echo "Cursor = all/Pointer.ico"
  echo "Png = all/Favicon.ico"
} >several.ini
status_of "$quiver" pack several.ini -o Bad.exe 2>several.err >/dev/null
cat >expected.err <<'TXT'
quiver pack: several.ini:2: info: missing.txt: No such file or directory
quiver pack: several.ini:5: all/Pointer.ico: a cursor (an ICO directory of type 2), not an icon file
quiver pack: several.ini:6: all/Favicon.ico: a PNG image, not an ICO file (web favicons are often PNG files named .ico)
quiver pack: 2 of 3 icon files refused; no installer written
TXT
[[ $status -eq 1 ]] || fail "a manifest of bad entries: exit $status"
diff -u expected.err several.err >several.diff || fail "a manifest of bad entries: $(cat several.diff)"
[[ ! -e Bad.exe ]] || fail "a manifest of bad entries: an installer was written"

# A .cur file in a folder is no icon: left out with a warning, the rest packs.
rm -rf cursors && mkdir cursors && cp bad/Pointer.cur icons/Computer.ico cursors/
"$quiver" pack cursors -o Cursors.exe > cursors.log 2> cursors.err
[[ $(cat cursors.err) == "quiver pack: warning: cursors/Pointer.cur: a cursor, not an icon; left out of the library" ]] ||
  fail "a .cur file in a folder: $(cat cursors.err)"

# A folder of cursors alone: each left out, then the refusal names what pack takes.
rm -rf only-cursors && mkdir only-cursors && cp bad/Pointer.cur only-cursors/
status_of "$quiver" pack only-cursors -o Bad.exe 2>only.err >/dev/null
cat >expected.err <<'TXT'
quiver pack: warning: only-cursors/Pointer.cur: a cursor, not an icon; left out of the library
quiver pack: only-cursors: no icons to pack: pack takes .ico and .icns files, .svg documents, and PNG pictures named by their size (Name-16.png, Name-32.png, ... or a folder Name/ of 16.png, 32.png, ...)
TXT
[[ $status -eq 1 ]] || fail "a folder of cursors: exit $status"
diff -u expected.err only.err >only.diff || fail "a folder of cursors: $(cat only.diff)"

# PNG-form images: a warning named as such for an ICO of PNG images only; info gives their size.
rm -rf pngs && mkdir pngs && cp PngOnly.ico Mixed.ico Broken.ico pngs/
"$quiver" pack pngs -o Pngs.exe -q 2> pngs.err
[[ $(cat pngs.err) == "quiver pack: warning: pngs/PngOnly.ico: all its images are stored in PNG form; the welcome page will show an empty cell for 'PngOnly'" ]] ||
  fail "PNG-only warning: $(cat pngs.err)"
"$quiver" info Pngs.exe > pngs.txt
grep -qx "       images: 16x16@8 256x256 PNG (readable, not previewed by the installer)" pngs.txt ||
  fail "info of a PNG-form image: $(cat pngs.txt)"
grep -qx "       images: 48x48 PNG (readable, not previewed by the installer)" pngs.txt ||
  fail "info of a PNG-only ICO: $(cat pngs.txt)"
grep -qx "       images: 16x16@8 256x256 PNG (damaged)" pngs.txt || fail "info of a damaged PNG-form image: $(cat pngs.txt)"
"$quiver" info Pngs.exe --json >pngs.json
python3 - <<'PY' || fail "info --json of PNG-form images: $(cat pngs.json)"
import json
entries = json.load(open("pngs.json"))["entries"]
images = {e["name"]: [(i["form"], i["intact"], i["previewable"]) for i in e["images"]] for e in entries}
# "readable", the old name of "intact", stays for older callers with the same value.
assert all(i["readable"] == i["intact"] for e in entries for i in e["images"]), entries
assert images == {"Broken": [("bmp", True, True), ("png", False, False)],
                  "Mixed": [("bmp", True, True), ("png", True, False)],
                  "PngOnly": [("png", True, False)]}, images
PY
"$quiver" verify Pngs.exe > /dev/null 2> verify.err || fail "verify of a PNG-only entry: $(cat verify.err)"
grep -q "entry 3 'PngOnly': all its images are stored in PNG form; the welcome page shows an empty cell" verify.err ||
  fail "verify of a PNG-only entry: $(cat verify.err)"

# An icns entry: stored size (wrapper with preview) and the size of the file it installs.
"$quiver" pack icns -o Icns.exe -q
"$quiver" info Icns.exe --json > icns.json
python3 - <<'PY' || fail "info does not give an icns entry's installed size"
import json, os
for entry in json.load(open("icns.json"))["entries"]:
    path = f"icns/{entry['name']}.{entry['kind']}"
    assert entry["installedSize"] == os.path.getsize(path), (path, entry)
    if entry["kind"] == "icns":
        assert entry["dataSize"] > entry["installedSize"] + 8, entry
PY
size=$(stat -c %s icns/Trash.icns)
"$quiver" info Icns.exe | grep -q "installs $size bytes (stored with a preview of" || fail "info text: $("$quiver" info Icns.exe)"

# verify fails on an impossible header with the reason pack gives, in an installer made by hand.
python3 - "$fixtures" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import entry_record, installer, package
ico = open("bad/Tall.ico", "rb").read()
open("Tall.exe", "wb").write(installer(package(records=[entry_record(b"Tall", ico)], total_size=len(ico))))
PY
expect_failure err.txt "$quiver" verify Tall.exe
[[ $(cat err.txt) == "Tall.exe: entry 1 'Tall': image 2 of 2 is damaged: its header states a negative height (-64)" ]] ||
  fail "verify of an impossible header: $(cat err.txt)"
# Every bad entry, not only the first; the good one between them is not named.
python3 - "$fixtures" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import entry_record, installer, package
files = [("Tall", "bad/Tall.ico"), ("Good", "icons/Computer.ico"), ("Wide", "bad/Wide.ico")]
records = [entry_record(name.encode(), open(path, "rb").read()) for name, path in files]
total = sum(len(open(path, "rb").read()) for _, path in files)
open("Two.exe", "wb").write(installer(package(records=records, total_size=total)))
PY
status_of "$quiver" verify Two.exe 2>two.err >/dev/null
cat >expected.err <<'TXT'
Two.exe: entry 1 'Tall': image 2 of 2 is damaged: its header states a negative height (-64)
Two.exe: entry 3 'Wide': image 1 of 1 is damaged: its header states 70000 x 16 pixels, more than the 4096 a side the installer reads
TXT
[[ $status -eq 1 ]] || fail "verify of two bad entries: exit $status"
diff -u expected.err two.err >two.diff || fail "verify of two bad entries: $(cat two.diff)"
finish
