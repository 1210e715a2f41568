#!/usr/bin/env bash
# The installer at 96, 120, 144 and 192 dpi: each preview cell grows with the screen and shows the
# image chosen for a 48 x dpi / 96 pixel picture (60, 72, 96), drawn at that side. An entry whose
# ICO holds every such side in a colour of its own shows exactly that side's colour over the
# whole scaled picture; one with only smaller and larger images shows the nearest (by the
# welcome page's score) scaled to the side; a 32 pixel one grows with the screen, centred. The
# window colour rings each picture, the header picture is 48 x dpi / 96 pixels square, every text
# of the page fits at that resolution, and each resolution leaves a screenshot. At 96 dpi these are the places the 96-dpi scenarios check. The
# pages at 192 dpi are wider than the suite's 1024 x 768 screen: they run on a larger one of their
# own, started and stopped here.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

# name|images (side:colour)|the side chosen at 96, 120, 144, 192 dpi
cells=(
  "Every side|16:d02040 32:20a040 48:2040d0 60:c08010 72:8020a0 96:00c0c0 256:ff8000|48 60 72 96"
  "Small and large|16:d02040 48:2040d0 256:ff8000|48 48 48 48"
  "Thirty-two|32:20a040|32 32 32 32"
  "Large only|256:ff8000|256 256 256 256"
)
dpis=(96 120 144 192)

pack_colour_cells scales Scales || finish

scale() { echo $((($1 * $2 + 48) / 96)); }

# cell_checks INDEX CHOSEN-SIDE COLOUR DPI: the picture of list item INDEX at its place and size
# for DPI (the placement rule of the welcome page), the window colour around it.
cell_checks() {
  local index=$1 chosen=$2 colour=$3 dpi=$4 side x y drawn inset=0
  side=$(scale 48 "$dpi")
  if ((chosen > side)); then
    drawn=$side x=$(scale 8 "$dpi") y=$(scale 6 "$dpi")
  else
    drawn=$(scale "$chosen" "$dpi")
    ((drawn > side)) && drawn=$side
    x=$((($(scale 64 "$dpi") - drawn) / 2)) y=$((($(scale 60 "$dpi") - drawn) / 2))
  fi
  # A scaled picture's outermost pixels may be averaged with nothing; its inside is one colour.
  ((drawn != chosen)) && inset=1
  local item="IDC_PREVIEW_LIST[$index]"
  local left=$item.left top=$item.top
  local l=$left+$x t=$top+$y r=$left+$((x + drawn)) b=$top+$((y + drawn))
  cat <<STEPS
expect-fill --rect $left+$((x + inset)),$top+$((y + inset)),$left+$((x + drawn - inset)),$top+$((y + drawn - inset)) --colour $colour
expect-fill --rect $left+$((x - 1)),$t,$l,$b --colour window
expect-fill --rect $r,$t,$left+$((x + drawn + 1)),$b --colour window
expect-fill --rect $l,$top+$((y - 1)),$r,$t --colour window
expect-fill --rect $l,$b,$r,$top+$((y + drawn + 1)) --colour window
expect-ink --rect $left,$top+$(scale 60 "$dpi"),$item.right,$top+$(scale 72 "$dpi") --min 5
STEPS
}

# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
suite_display=$DISPLAY large_screen=

# Wine's desktop keeps the size of the screen its server started on: the prefix's server (this
# worker's, which runs one part at a time) is ended and started again on DISPLAY.
restart_wine_server() {
  timeout 30 wineserver -k >/dev/null 2>&1
  timeout 30 wineserver -w >/dev/null 2>&1
  start_wineserver >/dev/null || fail "cannot start the Wine server again on $DISPLAY"
}

end_large_screen() {
  [[ -n $large_screen ]] || return 0
  kill "$large_screen" 2>/dev/null
  wait "$large_screen" 2>/dev/null
  large_screen=
  export DISPLAY=$suite_display
  restart_wine_server
}
trap 'end_large_screen; set_dpi 96' EXIT
walk_in Scales
for column in 0 1 2 3; do
  dpi=${dpis[$column]}
  if ((dpi == 192)); then
    start_xvfb 190 289 "$work/xvfb-192.log" 2048x1536 || fail "cannot start a 2048 x 1536 screen for 192 dpi"
    large_screen=$xvfb_pid
    restart_wine_server
  fi
  set_dpi "$dpi"
  report=$work/text-fit-$dpi.txt
  steps="$(open_wizard "$(win_path "$work/scales.exe")" --text-fit "$(win_path "$report")")
$(step describe --out "$(win_path "$work/welcome-$dpi.txt")")
$(step capture --out "$(win_path "$work/dpi-$dpi-welcome.bmp")")"
  index=0
  for cell in "${cells[@]}"; do
    IFS='|' read -r _ images chosen <<<"$cell"
    read -ra sides <<<"$chosen"
    side=${sides[$column]}
    colour=$(tr ' ' '\n' <<<"$images" | sed -n "s/^$side://p")
    # Two cells a screen: the list is scrolled to each pair in turn.
    ((index % 2 == 0)) && steps+=$'\n'"$(scroll_preview_list "$index")"
    steps+=$'\n'"$(cell_checks "$index" "$side" "$colour" "$dpi")"
    index=$((index + 1))
  done
  steps+=$'\n'"$(close_wizard)"
  drive en_US.UTF-8 "cells at $dpi dpi show the image chosen for it" "scales-$dpi" <<<"$steps"
  check_text_fit "welcome page at $dpi dpi" "$report" "$dpi" 1
  # The header picture: the one static control that shows a bitmap (its text a resource number).
  rect=$(grep -m1 'class=Static .*text=\\uFFFF' "$work/welcome-$dpi.txt" | sed -nE 's/.* rect=([-0-9,]+) .*/\1/p')
  IFS=, read -r left top right bottom <<<"${rect:-0,0,0,0}"
  side=$(scale 48 "$dpi")
  if ((right - left == side && bottom - top == side)); then
    pass "the header picture is $side pixels at $dpi dpi"
  else
    fail "the header picture at $dpi dpi is '${rect:-not found}', not $side pixels square"
  fi
  line=$(grep -m1 'name=IDC_HEADER_SEPARATOR' "$work/welcome-$dpi.txt" | sed -nE 's/.* rect=([-0-9,]+) .*/\1/p')
  IFS=, read -r _ line_top _ _ <<<"${line:-0,0,0,0}"
  if ((top >= 0 && bottom <= line_top)); then
    pass "the header picture stands above the header line at $dpi dpi"
  else
    fail "the header picture at $dpi dpi ($top to $bottom) reaches the header line at ${line_top}"
  fi
done
end_large_screen
save_screenshots
finish
