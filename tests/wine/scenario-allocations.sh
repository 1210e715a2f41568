#!/usr/bin/env bash
# A run from start-up to exit gives back every C allocation and every bitmap it made: the
# installer built with counting (quiver-stub-accounting.exe) opens a large library (many icon
# files of seven images each), shows the welcome page, scrolls it to its last cell, opens the
# About box, walks to the folder page and is cancelled; it then reports the blocks and bitmaps
# still held, which must be none. At 96 dpi and at 144, where every page shows a header picture
# loaded and scaled for the screen. Pictures are made only for the cells drawn: no more bitmaps
# than entries whose cells the list showed.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

accounting=$QUIVER_WIN32_DIR/quiver-stub-accounting.exe
entries=400

# Icon files written directly: seven 32-bit images each, 16 to 64 pixels.
python3 - "$root/tests/fixtures" "$work/library" "$entries" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import solid_icon_library
solid_icon_library(sys.argv[2], int(sys.argv[3]), [16, 20, 24, 32, 40, 48, 64],
                   lambda n, side: ((n * 7) % 256, side * 3 % 256, 200))
PY

printf 'Read me.\n#iffrench\nLisez-moi.\n#endif\n' >"$work/info.txt"
printf 'Agree.\n' >"$work/license.txt"
"$QUIVER_NATIVE_DIR/quiver" pack "$work/library" -o "$work/Large.exe" --stub "$accounting" --title "Large" \
  --info "$work/info.txt" --license "$work/license.txt" --quiet >"$work/pack.log" 2>&1 ||
  fail "quiver pack with texts: $(cat "$work/pack.log")"

# The last entry's image of `side` pixels is the colour (200, 3 side mod 256, 7n mod 256); its
# cell shows the 48-pixel one at 96 dpi and the 64-pixel one, scaled to 72, at 144.
last=$((entries - 1))
# The last entry's picture, away from its edges: the picture is 48 pixels from (8, 6) of its item
# at 96 dpi and 72 from (12, 9) at 144.
item="IDC_PREVIEW_LIST[$last]"
last_picture="$item.left+20,$item.top+18,$item.left+50,$item.top+50"
counts='bitmaps=([0-9]+) bitmaps-deleted=([0-9]+) sections=([0-9]+) sections-deleted=([0-9]+) pictures=([0-9]+) pictures-deleted=([0-9]+)'
trap 'set_dpi 96' EXIT
# Above 96 dpi the pages load the large header picture and scale it for the screen.
for dpi in 96 144; do
  set_dpi $dpi
  side=$((dpi > 96 ? 64 : 48))
  last_colour=$(printf 'c8%02x%02x' $((side * 3 % 256)) $((last * 7 % 256)))
  rm -f "$work/Large.exe.allocations" "$work/shown-first.txt" "$work/shown-last.txt"
  walk_in Large
  drive en_US.UTF-8 "large library at $dpi dpi: welcome page scrolled to its end, About box, information, agreement, folder page, Cancel" run <<EOF
$(open_wizard "$(win_path "$work/Large.exe")" --timeout 60000)
expect-text --id IDC_ICON_COUNT --text $entries
list-view --id IDC_PREVIEW_LIST --out "$(win_path "$work/shown-first.txt")"
$(scroll_preview_list $last)
expect-fill --rect $last_picture --colour $last_colour
list-view --id IDC_PREVIEW_LIST --out "$(win_path "$work/shown-last.txt")"
$(open_about)
$(close_about)
$(walk_to information agreement folder)
$(close_wizard 30000)
EOF

  balance=$(cat "$work/Large.exe.allocations" 2>/dev/null)
  if [[ $balance =~ ^live=0\ taken=([0-9]+) ]] && ((BASH_REMATCH[1] > entries * 7)); then
    pass "$dpi dpi: every allocation given back ($balance)"
  else
    fail "$dpi dpi: allocations after exit: '${balance:-no report}' (expected live=0 and more than $((entries * 7)) taken)"
  fi

  # The entries whose cells were drawn: those the list showed before and after scrolling.
  drawn=$(sed -n 's/.* shown=//p' "$work/shown-first.txt" "$work/shown-last.txt" 2>/dev/null | tr ' ' '\n' | sort -un | grep -c .)
  if [[ ! $balance =~ $counts ]]; then
    fail "$dpi dpi: no bitmap counts in '${balance:-no report}'"
  elif ((BASH_REMATCH[1] != BASH_REMATCH[2] || BASH_REMATCH[3] != BASH_REMATCH[4])); then
    fail "$dpi dpi: bitmaps left behind: $balance"
  elif ((BASH_REMATCH[5] != BASH_REMATCH[6])); then
    fail "$dpi dpi: header pictures left behind: $balance"
  elif ((dpi > 96 && BASH_REMATCH[5] == 0)); then
    fail "$dpi dpi: no header picture was loaded for the screen: $balance"
  elif ((BASH_REMATCH[1] < 2 || BASH_REMATCH[1] > drawn)); then
    fail "$dpi dpi: ${BASH_REMATCH[1]} bitmaps for $drawn cells drawn (expected at most one each, of $((entries * 7)) images)"
  else
    pass "$dpi dpi: ${BASH_REMATCH[1]} bitmaps for $drawn cells drawn, ${BASH_REMATCH[5]} header pictures, all deleted again (the library has $((entries * 7)) images)"
  fi
done
finish
