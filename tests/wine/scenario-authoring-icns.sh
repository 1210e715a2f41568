#!/usr/bin/env bash
# Apple icon files made on Linux (png2icns from Adwaita pictures) pack with a preview that the
# welcome page draws exactly as quiver preview does: one made from the icns file's own images of
# the preview sizes, one scaled down from its 128 and 512 pixel images, one taken from the .ico
# beside it; an ICO holding only a PNG-form image gets the empty cell the author was warned of.
# The whole library then installs, every .icns file written byte for byte without its wrapper.
# The welcome page is saved as a screenshot.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

bash "$root/tests/fixtures/make-icns.sh" "$work/icns" >"$work/fixtures.log" 2>&1 || fail "make-icns.sh: $(cat "$work/fixtures.log")"
bash "$root/tests/fixtures/make-theme-icons.sh" "$work/ico" >>"$work/fixtures.log" 2>&1 || fail "make-theme-icons.sh"
python3 - "$work/ico/PNG only.ico" <<'PY'
import struct, sys
png = open("/usr/share/icons/Adwaita/48x48/devices/printer.png", "rb").read()
open(sys.argv[1], "wb").write(struct.pack("<HHHBBBBHHII", 0, 1, 1, 48, 48, 0, 0, 1, 32, len(png), 22) + png)
PY

# cell_matches STEM DRAWN: the first cell's 48 x 48 picture on the captured welcome page is, pixel
# for pixel, what quiver preview draws for the installer's first entry on the same window colour;
# when DRAWN is 1 it also holds a drawing, not just the window colour.
cell_matches() {
  local stem=$1 drawn=$2 window
  window=$(sed -n 's/.* window=\([0-9A-Fa-f]\{6\}\).*/\1/p' "$work/$stem-colours.txt")
  "$QUIVER_NATIVE_DIR/quiver" preview "$work/$stem.exe" -o "$work/$stem-sheet.png" --columns 1 \
    --window-colour "${window:-ffffff}" >/dev/null 2>&1 || return 1
  convert "$work/$stem-sheet.png" -depth 8 "rgb:$work/$stem-sheet.rgb" &&
    convert "$work/$stem.bmp" -depth 8 "rgb:$work/$stem-page.rgb" || return 1
  python3 - "$work/$stem" "$(identify -format '%w' "$work/$stem-sheet.png")" \
    "$(identify -format '%w' "$work/$stem.bmp")" "$drawn" <<'PY'
import re, sys
stem, sheet_width, page_width, drawn = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1"
sheet, page = open(stem + "-sheet.rgb", "rb").read(), open(stem + "-page.rgb", "rb").read()
described = open(stem + "-page.txt", encoding="utf-8").read()
def corner(pattern):
    return [int(v) for v in re.search(pattern, described, re.M).groups()]
window = corner(r"^window .* rect=(-?\d+),(-?\d+),")
client = corner(r"^window .* client=(-?\d+),(-?\d+),")
listbox = corner(r"^control id=\d+ name=IDC_PREVIEW_LIST .* rect=(-?\d+),(-?\d+),")
def row(data, width, x, y):
    return data[(y * width + x) * 3:(y * width + x + 48) * 3]
picture = [row(sheet, sheet_width, 8, 6 + y) for y in range(48)]
colours = {picture[y][x:x + 3] for y in range(48) for x in range(0, 144, 3)}
if drawn and len(colours) < 8:
    sys.exit("quiver preview draws no picture in the first cell")
# The list's items start inside its border, a pixel or two from the control's edge.
left = listbox[0] + client[0] - window[0] + 8
top = listbox[1] + client[1] - window[1] + 6
for dy in range(5):
    for dx in range(5):
        if all(row(page, page_width, left + dx, top + dy + y) == picture[y] for y in range(48)):
            sys.exit(0)
sys.exit("the welcome page's first cell is not the preview quiver draws")
PY
}

# One installer per entry, so that each stands in the first cell: NAME|FILE|1 when it has a picture
cases=(
  "Trash|icns/Trash.icns|1"
  "Computer|icns/Computer.icns|1"
  "Printer|icns/Printer.icns|1"
  "PNG only|ico/PNG only.ico|0"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file drawn <<<"$entry"
  stem=${name// /-}
  printf '[library]\ntitle = %s\n[icons]\n%s = %s\n' "$name" "$name" "$file" >"$work/$stem.ini"
  pack_installer "$stem" "$work/$stem.ini" || continue
  walk_in "$name"
  drive en_US.UTF-8 "welcome page of $name ($file)" "cell-$stem" <<EOF || continue
$(open_wizard "$(win_path "$work/$stem.exe")")
describe --out "$(win_path "$work/$stem-page.txt")"
sys-colours --out "$(win_path "$work/$stem-colours.txt")"
capture --out "$(win_path "$work/$stem.bmp")"
$(close_wizard)
EOF
  if message=$(cell_matches "$stem" "$drawn" 2>&1); then
    pass "the welcome page draws the preview of $file exactly"
  else
    fail "$file: ${message:-cannot compare the pictures}"
  fi
  rm -f "$work/$stem.bmp"
done
grep -q "welcome page will show an empty cell for 'PNG only'" "$work/pack-PNG-only.log" ||
  fail "no warning when packing a PNG-only ICO: $(cat "$work/pack-PNG-only.log")"

# The whole library, installed.
cat >"$work/library.ini" <<'EOF'
[library]
title = Desk Icons
subtitle = Made on Linux from Apple and Windows icon files
author = Quiver tests
website = https://example.org/desk/
description = Three icns files and two ICO files

[icons]
Trash = icns/Trash.icns
Computer = icns/Computer.icns
Printer = icns/Printer.icns
Hard disk = ico/Hard disk.ico
Café = ico/Café.ico
EOF
pack_installer desk "$work/library.ini" || finish
walk_in "Desk Icons"
drive_clears=("$work/installed/Desk Icons")
drive en_US.UTF-8 "install of icns and ICO entries" install <<EOF
$(install_whole "$(win_path "$work/desk.exe")" "$(win_path "$work/installed/Desk Icons")" \
  "$(win_path "$work/authoring-icns-welcome.bmp")")
EOF
for pair in "Trash.icns|icns/Trash.icns" "Computer.icns|icns/Computer.icns" "Printer.icns|icns/Printer.icns" \
  "Hard disk.ico|ico/Hard disk.ico" "Café.ico|ico/Café.ico"; do
  IFS='|' read -r installed source <<<"$pair"
  if cmp -s "$work/installed/Desk Icons/$installed" "$work/$source"; then
    pass "installed $installed is $source byte for byte"
  else
    fail "installed $installed differs from $source (or is missing)"
  fi
done
save_screenshots
finish
