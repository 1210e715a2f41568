#!/usr/bin/env bash
# Icons from an artist's pictures: quiver ico and quiver pack make the same ICO file of an SVG
# document or a set of PNG pictures; icotool lists exactly the expected images, largest first,
# all at 32 bits; ImageMagick decodes every image to exactly the pixels librsvg renders at that
# size, or to the PNG given for it; a PNG-form 256 px image and BMP-form ones with an AND mask
# where pixels are less than half opaque; an ICO is normalised to the same file; the preview
# cell of the installer is the 48 px picture composited on the window colour; --json reports of
# pack and verify; and bad sources are refused with the file and the reason, nothing written.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-svg-icons.sh" svg
rgba() { convert "$1" -depth 8 "RGBA:$2"; }

# listing FILE SIDE...: icotool -l of FILE is exactly one 32-bit image per SIDE, in that order.
listing() {
  local file=$1 index=1 side
  shift
  : >expected.txt
  for side in "$@"; do
    echo "--icon --index=$index --width=$side --height=$side --bit-depth=32 --palette-size=0" >>expected.txt
    index=$((index + 1))
  done
  icotool -l "$file" >listed.txt
  diff -u expected.txt listed.txt >listing.diff || fail "$file: icotool -l: $(cat listing.diff)"
}

# forms FILE: images above 128 px are PNG, the others 32-bit BMP blocks whose mask bit is set
# exactly where alpha is below 128, and the directory states each image's place and length.
forms() {
  python3 - "$1" <<'PY' || fail "$1: image forms"
import struct, sys
data = open(sys.argv[1], "rb").read()
reserved, kind, count = struct.unpack_from("<HHH", data)
assert (reserved, kind) == (0, 1)
end = 6 + 16 * count
for i in range(count):
    w, h, colours, zero, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    side = w or 256
    assert (colours, zero, planes, bits) == (0, 0, 1, 32), (i, colours, zero, planes, bits)
    assert offset == end, ("images follow one another", i, offset, end)
    end = offset + length
    block = data[offset:end]
    if side > 128:
        assert block[:8] == b"\x89PNG\r\n\x1a\n", ("PNG form above 128 px", side)
        continue
    size, width, height, _, depth = struct.unpack_from("<IiiHH", block)
    assert (size, width, height, depth) == (40, side, 2 * side, 32), (side, size, width, height, depth)
    stride = (side + 31) // 32 * 4
    mask = block[40 + side * side * 4:]
    assert len(mask) == stride * side, ("mask rows", side)
    for row in range(side):
        for x in range(side):
            alpha = block[40 + (row * side + x) * 4 + 3]
            bit = (mask[row * stride + x // 8] >> (7 - x % 8)) & 1
            assert bit == (alpha < 128), ("mask", side, row, x, alpha, bit)
assert end == len(data), "nothing after the last image"
PY
}

# same_pixels ICO INDEX REFERENCE.png: ImageMagick's decoding of image INDEX equals the PNG.
same_pixels() {
  rgba "$1[$2]" decoded.rgba
  rgba "$3" reference.rgba
  cmp -s decoded.rgba reference.rgba || fail "$1 image $2 is not exactly $3"
}

# An SVG: five sizes, each exactly what librsvg renders.
sides=(256 48 32 24 16)
"$quiver" ico svg/Trash.svg -o Trash.ico >ico.log
listing Trash.ico "${sides[@]}"
forms Trash.ico
for i in "${!sides[@]}"; do
  rsvg-convert -w "${sides[$i]}" -h "${sides[$i]}" svg/Trash.svg -o "trash-${sides[$i]}.png"
  same_pixels Trash.ico "$i" "trash-${sides[$i]}.png"
done
grep -q "16, 24, 32, 48 and 256 px rendered from svg/Trash.svg" ico.log || fail "ico output: $(cat ico.log)"
"$quiver" ico svg/Trash.svg -o Again.ico -q
cmp -s Trash.ico Again.ico || fail "the same SVG gave another ICO"
"$quiver" ico svg/Printer.svg -o Sized.ico --sizes 20,256,64,128 -q
listing Sized.ico 256 128 64 20
forms Sized.ico

# PNG pictures: each kept exactly, the missing preview size scaled from the nearest larger one.
mkdir -p lib/Folder
for side in 16 32 256; do rsvg-convert -w $side -h $side svg/Computer.svg -o "lib/Home-$side.png"; done
for side in 24 48; do rsvg-convert -w $side -h $side svg/Printer.svg -o "lib/Folder/$side.png"; done
cp svg/Trash.svg lib/
rsvg-convert -w 40 -h 40 svg/Trash.svg -o lib/logo.png
"$quiver" ico lib/Home-16.png lib/Home-32.png lib/Home-256.png -o Home.ico >home.log
listing Home.ico 256 48 32 16
forms Home.ico
same_pixels Home.ico 0 lib/Home-256.png
same_pixels Home.ico 2 lib/Home-32.png
same_pixels Home.ico 3 lib/Home-16.png
grep -q "16, 32 and 256 px as drawn, 48 px scaled down from 256 px" home.log || fail "ico output: $(cat home.log)"
"$quiver" ico lib/Folder/24.png lib/Folder/48.png -o Folder.ico -q
listing Folder.ico 48 32 24 16
# An ICO normalised is the file itself again; icotool's own ICO of the pictures gives it too.
"$quiver" ico Home.ico -o Home-again.ico -q
cmp -s Home.ico Home-again.ico || fail "normalising quiver's ICO changed it"
icotool -c -o icotool.ico lib/Home-16.png lib/Home-32.png --raw=lib/Home-256.png
"$quiver" ico icotool.ico -o normalised.ico -q
cmp -s Home.ico normalised.ico || fail "icotool's ICO of the same pictures normalises to another file"
# An SVG with a hand-drawn small size: the PNG wins at its size.
"$quiver" ico svg/Trash.svg lib/Home-16.png -o Mixed.ico -q
listing Mixed.ico "${sides[@]}"
same_pixels Mixed.ico 4 lib/Home-16.png
same_pixels Mixed.ico 1 trash-48.png

# pack: a folder of an SVG, PNGs side by side and a folder of PNGs installs the same files.
"$quiver" pack lib -o Setup.exe --json >pack.json 2>pack.err
grep -q "lib/logo.png: a PNG picture without its size in the name" pack.err || fail "no warning for logo.png: $(cat pack.err)"
"$quiver" install Setup.exe installed >/dev/null
for name in Trash.ico Home.ico Folder.ico; do
  cmp -s "installed/$name" "$name" || fail "pack and install give another $name than quiver ico"
done
python3 - pack.json <<'PY' || fail "pack --json: $(cat pack.json)"
import json, os, sys
report = json.load(open(sys.argv[1]))
names = [(e["name"], e["kind"], e["source"]) for e in report["entries"]]
assert names == [("Folder", "ico", "lib/Folder/"), ("Home", "ico", "lib/Home-*.png"), ("Trash", "ico", "lib/Trash.svg")], names
for e in report["entries"]:
    assert e["installedSize"] == e["dataSize"] == os.path.getsize("installed/%s.ico" % e["name"]), e
    assert e["formatCount"] == 4 or e["name"] == "Trash" and e["formatCount"] == 5, e
    assert "px" in e["note"], e
assert report["installedSize"] == sum(e["installedSize"] for e in report["entries"])
assert report["installerSize"] == os.path.getsize("Setup.exe")
assert abs(report["ratio"] - report["payloadSize"] / report["packageSize"]) < 1e-9
assert len(report["warnings"]) == 1 and "logo.png" in report["warnings"][0], report["warnings"]
PY

# The welcome page's cell: the 48 px picture composited on the window colour (33 66 99).
"$quiver" preview Setup.exe -o sheet.png --columns 1 --window-colour 336699
convert sheet.png -depth 8 rgb:sheet.rgb
rgba lib/Folder/48.png folder-48.rgba
rgba trash-48.png trash-48.rgba
python3 - <<'PY' || fail "the preview cells are not the 48 px pictures on the window colour"
sheet = open("sheet.rgb", "rb").read()
window = (0x33, 0x66, 0x99)
def cell(index):  # the picture of entry `index`, 48 x 48 at (8, 6) of its 67 x 88 cell
    top = index * 88 + 6
    return b"".join(sheet[((top + y) * 67 + 8) * 3:((top + y) * 67 + 56) * 3] for y in range(48))
def composited(path):
    rgba = open(path, "rb").read()
    out = bytearray()
    for i in range(0, len(rgba), 4):
        a = rgba[i + 3]
        out += bytes((a * rgba[i + c] + (255 - a) * window[c]) // 255 for c in range(3))
    return bytes(out)
assert cell(0) == composited("folder-48.rgba"), "Folder"
assert cell(2) == composited("trash-48.rgba"), "Trash"
PY

# verify --json: no findings for a sound installer; a warning names its entry; a damaged file
# is one error of the whole file; exit codes as without --json.
"$quiver" verify Setup.exe --json >verify.json
mkdir big
"$quiver" ico svg/Computer.svg -o big/Big.ico --sizes 256 -q
cp Trash.ico big/
"$quiver" pack big -o Big.exe -q 2>big.err
grep -q "big/Big.ico: all its images are stored in PNG form" big.err || fail "PNG-only ICO: $(cat big.err)"
"$quiver" verify Big.exe --json >big.json
head -c 150000 Setup.exe >Cut.exe
status_of "$quiver" verify Cut.exe --json >cut.json
[[ $status -eq 1 ]] || fail "verify --json of a damaged file exited $status"
python3 - <<'PY' || fail "verify --json: $(cat verify.json big.json cut.json)"
import json
sound, big, cut = (json.load(open(f)) for f in ("verify.json", "big.json", "cut.json"))
assert sound["ok"] and sound["findings"] == [] and sound["entries"] == 3, sound
assert big["ok"] and len(big["findings"]) == 1, big
finding = big["findings"][0]
assert finding["severity"] == "warning" and finding["entry"] == {"index": 1, "name": "Big"}, finding
assert "PNG form" in finding["reason"], finding
assert not cut["ok"] and len(cut["findings"]) == 1, cut
assert cut["findings"][0]["severity"] == "error" and cut["findings"][0]["entry"] is None, cut
PY

# Bad sources: exit 1, one line naming the file and the reason, no output written.
mkdir -p bad/broken bad/wide bad/huge bad/odd bad/twice bad/twins bad/Twins
echo '<svg xmlns="http://www.w3.org/2000/svg"' >bad/broken/Broken.svg
echo '<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>' >bad/Sizeless.svg
convert -size 16x20 xc:red png32:bad/wide/Wide-16.png
convert -size 512x512 xc:red png32:bad/huge/Huge-512.png
python3 - <<'PY'
import struct
png = open("bad/huge/Huge-512.png", "rb").read()
open("bad/Huge.ico", "wb").write(struct.pack("<HHHBBBBHHII", 0, 1, 1, 0, 0, 0, 0, 1, 32, len(png), 22) + png)
PY
convert -size 32x32 xc:red png32:bad/odd/Odd-16.png
cp svg/Trash.svg Trash.ico bad/twice/
convert -size 16x16 xc:red png32:bad/twins/Twins-16.png
mkdir -p bad/twins/Twins && convert -size 32x32 xc:blue png32:bad/twins/Twins/32.png
printf '[library]\nsizes = 16, 512\n[icons]\nTrash = svg/Trash.svg\n' >bad/sizes.ini
printf '[icons]\nTrash = Trash.ico\n[sizes]\nTrash = 16, 32\n' >bad/ico-sizes.ini
cp Trash.ico bad/
refusals=(
  "bad/broken/Broken.svg: not an SVG document librsvg can read|pack bad/broken -o out.exe"
  "bad/broken/Broken.svg: not an SVG document librsvg can read|ico bad/broken/Broken.svg -o out.ico"
  "bad/Sizeless.svg: the SVG document states no size to scale from|ico bad/Sizeless.svg -o out.ico"
  "bad/wide/Wide-16.png: 16 x 20 pixels; an icon picture must be square|pack bad/wide -o out.exe"
  "bad/huge/Huge-512.png: 512 x 512 pixels, above 256, the largest an ICO image can be|pack bad/huge -o out.exe"
  "bad/huge/Huge-512.png: 512 x 512 pixels, above 256|ico bad/huge/Huge-512.png -o out.ico"
  "bad/Huge.ico: no image quiver can use (image 1 of 1, 512 x 512 pixels: above 256|ico bad/Huge.ico -o out.ico"
  "bad/odd/Odd-16.png: named 16 px but 32 x 32 pixels|pack bad/odd -o out.exe"
  "bad/twice/Trash.svg: the name 'Trash' is taken by bad/twice/Trash.ico|pack bad/twice -o out.exe"
  "bad/twins/Twins-*.png: the name 'Twins' is taken by bad/twins/Twins/|pack bad/twins -o out.exe"
  "lib/Home-16.png: another picture of 16 px for the same icon: bad/twins/Twins-16.png|ico bad/twins/Twins-16.png lib/Home-16.png -o out.ico"
  "svg/Printer.svg: a second SVG document for the same icon: svg/Trash.svg|ico svg/Trash.svg svg/Printer.svg -o out.ico"
  "lib/Home-32.png: no picture of 48 px or larger to make the 48 px image from|ico lib/Home-16.png lib/Home-32.png --sizes 16,48 -o out.ico"
  "bad/sizes.ini:2: sizes: size 512 is above 256, the largest an ICO image can be|pack bad/sizes.ini -o out.exe"
  "bad/ico-sizes.ini:4: [sizes] names 'Trash', made from bad/Trash.ico|pack bad/ico-sizes.ini -o out.exe"
)
for row in "${refusals[@]}"; do
  expected=${row%%|*}
  read -r -a arguments <<<"${row#*|}"
  expect_failure refusal.log "$quiver" "${arguments[@]}"
  grep -qF "$expected" refusal.log || fail "quiver ${row#*|}: $(cat refusal.log)"
  [[ ! -e out.exe && ! -e out.ico ]] || fail "quiver ${row#*|} wrote its output"
done
status_of "$quiver" ico svg/Trash.svg -o out.ico --sizes 16,300 2>usage.log
[[ $status -eq 2 && ! -e out.ico ]] || fail "--sizes 16,300: exit $status"
grep -q "size 300 is above 256" usage.log || fail "--sizes 16,300: $(cat usage.log)"
finish
