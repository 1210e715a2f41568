#!/usr/bin/env bash
# SVG documents sized in pt, mm or in: without a viewBox the drawing's coordinates are CSS pixels
# of 96 to the inch, as in browsers and rsvg-convert (not librsvg's own default of 90, which
# crops such icons by a sixteenth); with one, the viewBox is drawn whatever the size says. Each
# image of quiver's ICO is within 2 per channel of rsvg-convert's rendering at 96 dpi.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

# Drawn out to the corners of a 48-unit square, so that any crop or shrink shows at the edges.
drawing='<rect x="0" y="0" width="48" height="48" fill="#204a87"/>
  <circle cx="24" cy="24" r="20" fill="#fce94f" fill-opacity="0.8"/>
  <rect x="40" y="40" width="8" height="8" fill="#cc0000"/>
  <rect x="0" y="0" width="6" height="6" fill="#4e9a06"/>'
mkdir svg
printf '<svg xmlns="http://www.w3.org/2000/svg" width="36pt" height="36pt">\n  %s\n</svg>\n' "$drawing" >svg/Points.svg
printf '<svg xmlns="http://www.w3.org/2000/svg" width="0.5in" height="0.5in">\n  %s\n</svg>\n' "$drawing" >svg/Inches.svg
# A viewBox wins over a size in mm that would say otherwise.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="10mm" viewBox="0 0 48 48">\n  %s\n</svg>\n' \
  "$drawing" >svg/Boxed.svg

sides=(48 32 16)
for name in Points Inches Boxed; do
  "$quiver" ico "svg/$name.svg" --sizes 16,32,48 -o "$name.ico" -q
  for i in "${!sides[@]}"; do
    side=${sides[$i]}
    rsvg-convert --dpi-x 96 --dpi-y 96 -w "$side" -h "$side" "svg/$name.svg" -o "$name-$side.png"
    convert "$name.ico[$i]" -depth 8 "RGBA:ours.rgba"
    convert "$name-$side.png" -depth 8 "RGBA:theirs.rgba"
    python3 - ours.rgba theirs.rgba <<'PY' || note_failure "$name.svg at $side px differs from rsvg-convert at 96 dpi"
import sys
ours, theirs = (open(path, "rb").read() for path in sys.argv[1:3])
assert len(ours) == len(theirs), (len(ours), len(theirs))
worst = 0
for p in range(0, len(ours), 4):
    a, b = ours[p:p + 4], theirs[p:p + 4]
    if a[3] == 0 and b[3] == 0:
        continue  # a transparent pixel has no colour to compare
    worst = max(worst, *(abs(x - y) for x, y in zip(a, b)))
if worst > 2:
    print(f"largest difference {worst} per channel", file=sys.stderr)
    sys.exit(1)
PY
  done
done
finish
