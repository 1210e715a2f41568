#!/usr/bin/env bash
# Icons as artists draw them: SVG documents and a set of PNG pictures, packed from their folder
# by quiver pack, make an installer whose welcome page previews every one of them; installed
# under Wine, each .ico file is byte for byte the one quiver ico makes of the same pictures.
# The welcome page is saved as a screenshot.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

quiver=$QUIVER_NATIVE_DIR/quiver
art="$work/Drawn Icons"
bash "$root/tests/fixtures/make-svg-icons.sh" "$art" >"$work/fixtures.log" 2>&1 || fail "make-svg-icons.sh"
for side in 16 32 256; do
  rsvg-convert -w $side -h $side "$art/Computer.svg" -o "$art/Monitor-$side.png" || fail "rsvg-convert"
done
mkdir -p "$work/expected"
for name in Trash Computer Printer; do
  "$quiver" ico "$art/$name.svg" -o "$work/expected/$name.ico" -q || fail "quiver ico $name.svg"
done
"$quiver" ico "$art/Monitor-16.png" "$art/Monitor-32.png" "$art/Monitor-256.png" -o "$work/expected/Monitor.ico" -q ||
  fail "quiver ico Monitor-*.png"

pack_installer drawn "$art" --title "Drawn Icons" --subtitle "Made on Linux from SVG and PNG pictures" || finish
walk_in "Drawn Icons"
drive_clears=("$work/installed/Drawn Icons")
drive en_US.UTF-8 "install of icons made from SVG and PNG pictures" install <<STEPS
$(install_whole "$(win_path "$work/drawn.exe")" "$(win_path "$work/installed/Drawn Icons")" \
  "$(win_path "$work/authoring-svg-welcome.bmp")")
STEPS
for name in Computer Monitor Printer Trash; do
  if cmp -s "$work/installed/Drawn Icons/$name.ico" "$work/expected/$name.ico"; then
    pass "installed $name.ico is the ICO quiver ico makes, byte for byte"
  else
    fail "installed $name.ico differs from quiver ico's (or is missing)"
  fi
done
installed=$(find "$work/installed" -type f | wc -l)
((installed == 4)) || fail "$installed files installed, expected 4"
save_screenshots
finish
