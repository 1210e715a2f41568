#!/usr/bin/env bash
# make-library.sh DIR: a library of every kind the page takes, made as an artist would:
#   DIR/plain/   ICO files (ImageMagick), icns files (png2icns, tests/fixtures/make-icns.sh) and
#                PNG sets, Disk-16.png ... side by side and Folder/16.png ... in a folder
#   DIR/all/     the same and SVG documents (tests/fixtures/make-svg-icons.sh)
#   DIR/manifest/ plain's files with a library.ini: texts, an order, format counts and sizes,
#                written with comments, blanks and both separators
#   DIR/favicon/ a good ICO and a PNG favicon named .ico
#   DIR/cursor/  a good ICO and a cursor renamed .ico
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
