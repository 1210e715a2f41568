#!/usr/bin/env bash
# A library of 12,000 images (2,000 icon files of six sizes each): more bitmaps than Windows
# gives one process, were each image made into one. The welcome page opens, draws its first cell
# and, scrolled to the end, its last one, each with that entry's own colour.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

entries=2000
# Solid 32-bit images, opaque; entry n at side s is the colour (4s mod 256, 16 (n / 256) + 8,
# n mod 256), so that each cell's picture names its entry and the image chosen (48 pixels).
python3 - "$work/library" "$entries" <<'PY'
import os, struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder, exist_ok=True)
sizes = [16, 20, 24, 32, 40, 48]
for n in range(count):
    blocks = []
    for side in sizes:
        header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        pixels = bytes([n % 256, (n // 256) * 16 + 8, side * 4 % 256, 255]) * (side * side)
        mask = bytes(((side + 31) // 32) * 4 * side)
        blocks.append(header + pixels + mask)
    offset = 6 + 16 * len(sizes)
    directory = b""
    for side, block in zip(sizes, blocks):
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(block), offset)
        offset += len(block)
    with open(os.path.join(folder, "Icon %04d.ico" % n), "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, len(sizes)) + directory + b"".join(blocks))
PY
pack_installer large "$work/library" --title "Large" --level 6 --quiet || finish

colour() { printf 'c0%02x%02x' $((($1 >> 8) * 16 + 8)) $(($1 % 256)); }
last=$((entries - 1))
item="IDC_PREVIEW_LIST[$last]"
walk_in Large
drive en_US.UTF-8 "12,000 images: the first and, scrolled to it, the last cell drawn" large <<EOF
$(open_wizard "$(win_path "$work/large.exe")" --timeout 60000)
expect-text --id IDC_ICON_COUNT --text $entries
expect-fill --rect $(cell_picture 0) --colour $(colour 0)
$(scroll_preview_list $last)
expect-fill --rect $(cell_picture $last) --colour $(colour $last)
expect-ink --rect $item.left,$item.top+60,$item.right,$item.top+71 --min 5
$(close_wizard 30000)
EOF
finish
