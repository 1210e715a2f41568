#!/usr/bin/env bash
# The welcome page draws each entry's best image at the cell positions the preview list's item
# rectangles give: a 16 and a 32 pixel image unscaled and centred in the 64 x 60 picture cell, a
# 48 pixel image at (8, 6), a 64 and a 256 pixel image stretched to 48 x 48 at (8, 6), with the
# window colour around each picture and the light grey line at the cell's right edge. Every
# image is a solid opaque colour, so that each picture is one colour exactly.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

# name|images (side:colour, one entry's images)|side drawn|colour drawn. The last entry's best
# image (closest to 48 x 48) is its 48 pixel one, between a smaller and a larger one.
cells=(
  "Sixteen|16:d02040|16|d02040"
  "Thirty-two|32:20a040|32|20a040"
  "Forty-eight|48:2040d0|48|2040d0"
  "Sixty-four|64:c08010|64|c08010"
  "Two-fifty-six|256:12a4c8|256|12a4c8"
  "Mixed|16:ff8000 48:8020a0 256:00c0c0|48|8020a0"
)

pack_colour_cells cells Cells || finish

# The picture, one window-colour pixel all around it, and the edge line, of list item INDEX.
cell_checks() {
  local index=$1 side=$2 colour=$3 x y
  if ((side > 48)); then
    x=8 y=6 side=48
  else
    x=$(((64 - side) / 2)) y=$(((60 - side) / 2))
  fi
  local item="IDC_PREVIEW_LIST[$index]"
  local left=$item.left top=$item.top
  local l=$left+$x t=$top+$y r=$left+$((x + side)) b=$top+$((y + side))
  cat <<STEPS
expect-fill --rect $l,$t,$r,$b --colour $colour
expect-fill --rect $left+$((x - 1)),$t,$l,$b --colour window
expect-fill --rect $r,$t,$left+$((x + side + 1)),$b --colour window
expect-fill --rect $l,$top+$((y - 1)),$r,$t --colour window
expect-fill --rect $l,$b,$r,$top+$((y + side + 1)) --colour window
expect-fill --rect $item.right-1,$top+2,$item.right,$item.bottom-2 --colour C0C0C0
expect-ink --rect $left,$top+60,$item.right,$top+71 --min 5
STEPS
}

walk_in Cells
steps="$(open_wizard "$(win_path "$work/cells.exe")")
$(step describe --out "$(win_path "$work/welcome.txt")")
$(step capture --out "$(win_path "$work/install-welcome-cells.bmp")")"
# The list shows three of its 150-pixel columns whole: the last three cells are checked once it
# is scrolled to them (LB_SETTOPINDEX).
index=0
for cell in "${cells[@]}"; do
  IFS='|' read -r _ _ side colour <<<"$cell"
  ((index == 3)) && steps+=$'\n'"$(scroll_preview_list 3)"
  steps+=$'\n'"$(cell_checks "$index" "$side" "$colour")"
  index=$((index + 1))
done
steps+=$'\n'"$(close_wizard)"
drive en_US.UTF-8 "every cell's picture at its place, in its colour" cells <<<"$steps"
save_screenshots
finish
