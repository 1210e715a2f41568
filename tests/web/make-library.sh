#!/usr/bin/env bash
# make-library.sh DIR: a library of every kind the page takes, made as an artist would:
#   DIR/plain/   ICO files (ImageMagick), icns files (png2icns, tests/fixtures/make-icns.sh) and
#                PNG sets, Disk-16.png ... side by side and Folder/16.png ... in a folder
#   DIR/all/     the same and SVG documents (tests/fixtures/make-svg-icons.sh)
#   DIR/manifest/ plain's files with a library.ini: texts, an order, format counts and sizes,
#                written with comments, blanks and both separators
#   DIR/favicon/ a good ICO and a PNG favicon named .ico
#   DIR/cursor/  a good ICO and a cursor renamed .ico
#   DIR/edited/  one/Icons/ and two/Icons/: one library before and after an edit, Trash.svg
#                redrawn under its name, the installer's icon another SVG document of each
#   DIR/large/   LARGE_SVGS SVG documents and LARGE_ICOS ICO files (40 and 360 unless set), each
#                its own drawing: a build that lasts long enough to use the page while it runs
set -euo pipefail
dir=${1:?usage: make-library.sh DIR}
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
theme=/usr/share/icons/Adwaita
rm -rf "$dir" && mkdir -p "$dir/plain" "$dir/favicon" "$dir/cursor"
plain=$dir/plain

# ico NAME THEME-ICON: an ICO of 16, 32 and 48 pixels from one theme icon.
ico() {
  local sizes=()
  for side in 16 32 48; do sizes+=("$theme/${side}x${side}/$2.png"); done
  convert "${sizes[@]}" "$1"
}
ico "$plain/Home.ico" places/user-home
ico "$plain/Network.ico" places/network-workgroup
bash "$fixtures/make-icns.sh" "$plain"
rm -f "$plain/Printer.ico"  # make-icns.sh's preview ICO: the icns entry alone here
for side in 16 32; do
  convert "$theme/${side}x${side}/devices/drive-harddisk.png" "PNG32:$plain/Disk-$side.png"
done
mkdir -p "$plain/Folder"
for side in 16 32 48; do
  convert "$theme/${side}x${side}/places/folder.png" "PNG32:$plain/Folder/$side.png"
done

cp -r "$plain" "$dir/all"
bash "$fixtures/make-svg-icons.sh" "$dir/all" >/dev/null

cp -r "$plain" "$dir/manifest"
# A byte order mark first, as some editors write.
{
  printf '\xEF\xBB\xBF'
  cat <<'INI'
; written by hand
[library]
title = Manifest Icons   ; a comment after a blank
subtitle=Ünïcödé;no blank before this semicolon
author : Ada Artist
# a comment line
website = https://example.org/a;b
description = Six icons; two of them PNG sets
info = info.txt

[icons]
Trash = Trash.icns
Home = Home.ico
Disk = Disk-*.png
Folder = Folder
Network = Network.ico
[formats]
Home = 7
[sizes]
Disk = 16, 24, 32
INI
} >"$dir/manifest/library.ini"
printf 'Read me first.\n#ifgerman\nZuerst lesen.\n#endif\n' >"$dir/manifest/info.txt"

cp "$plain/Home.ico" "$dir/favicon/Good.ico"
cp "$plain/Home.ico" "$dir/cursor/Good.ico"
cp "$theme/32x32/places/folder.png" "$dir/favicon/Favicon.ico"
# A cursor: an ICO whose header says type 2.
python3 - "$plain/Network.ico" "$dir/cursor/Pointer.ico" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[2] = 2
open(sys.argv[2], "wb").write(bytes(data))
PY

mkdir -p "$dir/edited/one/Icons/art" "$dir/edited/two/Icons/art"
for version in one two; do
  icons=$dir/edited/$version/Icons
  cp "$dir/all/Trash.svg" "$dir/all/Computer.svg" "$plain/Home.ico" "$icons/"
  setup=Setup.svg
  [[ $version == two ]] && setup=Box.svg
  cp "$dir/all/Printer.svg" "$icons/art/$setup"
  printf '[library]\ntitle = Edited Icons\ninstaller-icon = art/%s\n[icons]\nTrash = Trash.svg\nComputer = Computer.svg\nHome = Home.ico\n' \
    "$setup" >"$icons/library.ini"
done
sed -i 's/#8ae234/#ad7fa8/; s/#555753/#a40000/' "$dir/edited/two/Icons/Trash.svg"
sed -i 's/#babdb6/#fcaf3e/' "$dir/edited/two/Icons/art/Box.svg"
cmp -s "$dir/all/Trash.svg" "$dir/edited/two/Icons/Trash.svg" && { echo "make-library.sh: Trash.svg not edited" >&2; exit 1; }

# The large library, written directly: ImageMagick would take a minute for it.
python3 - "$dir/large" "${LARGE_SVGS:-40}" "${LARGE_ICOS:-360}" <<'PY'
import os, struct, sys
out, count, ico_count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(out)
for i in range(count):
    hue, r = (i * 37) % 360, 8 + i % 13
    with open(os.path.join(out, "Drawn %03d.svg" % i), "w") as svg:
        svg.write(f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="hsl({hue},70%,55%)"/><stop offset="1" stop-color="hsl({(hue + 90) % 360},60%,35%)" stop-opacity="0.7"/>
  </linearGradient></defs>
  <rect x="{4 + i % 7}" y="{6 + i % 5}" width="{40 + i % 17}" height="{36 + i % 11}" rx="{i % 9}" fill="url(#g)"/>
  <circle cx="{20 + i % 23}" cy="{24 + i % 19}" r="{r}" fill="#fff" fill-opacity="0.{4 + i % 5}" stroke="#222" stroke-width="1.5"/>
  <path d="M{8 + i % 10} 56 L{32 + i % 8} {30 + i % 20} L{56 - i % 6} 56 z" fill="hsl({(hue + 180) % 360},80%,45%)" opacity="0.8"/>
</svg>
""")

def bmp_image(side, i):
    rows, mask = [], b""
    for y in range(side - 1, -1, -1):  # bottom-up; the AND mask masks what is less than half opaque
        bits = 0
        for x in range(side):
            inside = (x - side / 2) ** 2 + (y - side / 2) ** 2 < (side * (0.3 + (i % 5) / 25)) ** 2
            alpha = 255 if inside else (96 if (x + y + i) % 7 == 0 else 0)
            rows.append(struct.pack("<BBBB", (x * 255 // side + i * 13) % 256, (y * 255 // side) % 256, (i * 29) % 256, alpha))
            bits = bits << 1 | (alpha < 128)
        mask_row = ((side + 31) // 32) * 4
        mask += (bits << (mask_row * 8 - side)).to_bytes(mask_row, "big")
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask

for i in range(ico_count):
    images = [bmp_image(side, i) for side in (48, 32, 16)]
    offset = 6 + 16 * len(images)
    directory = b""
    for side, image in zip((48, 32, 16), images):
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(os.path.join(out, "Made %03d.ico" % i), "wb") as ico:
        ico.write(struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(images))
PY
