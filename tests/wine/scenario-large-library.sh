#!/usr/bin/env bash
# A library of 12,000 images (2,000 icon files of six sizes each): more bitmaps than Windows
# gives one process, were each image made into one. The welcome page opens, draws its first cell
# and, scrolled to the end, its last one, each with that entry's own colour.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

entries=2000
# Solid 32-bit images, opaque; entry n at side s is the colour (4s mod 256, 16 (n / 256) + 8,
# n mod 256), so that each cell's picture names its entry and the image chosen (48 pixels).
python3 - "$root/tests/fixtures" "$work/library" "$entries" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import solid_icon_library
solid_icon_library(sys.argv[2], int(sys.argv[3]), [16, 20, 24, 32, 40, 48],
                   lambda n, side: (n % 256, (n // 256) * 16 + 8, side * 4 % 256))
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
