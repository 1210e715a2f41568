#!/usr/bin/env bash
# Regenerates the sample library's icons from Debian's Adwaita theme (ImageMagick).
# The results are committed; run this only to change the sample.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
theme=/usr/share/icons/Adwaita
out=$here/sample/icons
rm -f "$out"/*.ico && mkdir -p "$out"
while IFS='|' read -r name icon; do
  convert "$theme/16x16/$icon" "$theme/32x32/$icon" "$theme/48x48/$icon" "$out/$name.ico"
done <<'LIST'
Computer|devices/computer.png
Printer|devices/printer.png
Hard Disk|devices/drive-harddisk.png
Headphones|devices/audio-headphones.png
Game Pad|devices/input-gaming.png
Optical Disc|devices/media-optical.png
LIST
