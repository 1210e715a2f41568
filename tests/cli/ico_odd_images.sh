#!/usr/bin/env bash
# quiver ico on an ICO file with odd images among good ones (a non-square image, a 512 px PNG, as
# real packages ship them): the good images are kept, each odd one is named in a warning (its
# place, its size, why), and the file is refused only when nothing usable remains.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

convert -size 512x512 xc:'#3465a4' PNG32:big.png
python3 - "$fixtures" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import bitmap_block, ico_file
big = open("big.png", "rb").read()
open("Odd.ico", "wb").write(ico_file([bitmap_block(16, 32), bitmap_block(32, 32, stored_height=52, seed=2), big,
                                      bitmap_block(48, 32, seed=3)]))
open("Bad.ico", "wb").write(ico_file([bitmap_block(32, 32, stored_height=52), big]))
PY

"$quiver" ico Odd.ico -o Kept.ico >kept.log 2>kept.err || fail "an ICO with odd images refused: $(cat kept.err)"
cat >expected.err <<'TXT'
quiver ico: warning: Odd.ico: left out image 2 of 4, 32 x 26 pixels: not square
quiver ico: warning: Odd.ico: left out image 3 of 4, 512 x 512 pixels: above 256, the largest an ICO image can be
TXT
diff -u expected.err kept.err >err.diff || note_failure "warnings: $(cat err.diff)"
grep -q "16 and 48 px as drawn, 32 px scaled down from 48 px" kept.log || note_failure "ico output: $(cat kept.log)"
icotool -l Kept.ico | grep -o -- "--width=[0-9]*" | tr '\n' ' ' >sides.txt
[[ $(cat sides.txt) == "--width=48 --width=32 --width=16 " ]] || note_failure "Kept.ico holds: $(cat sides.txt)"

expect_failure bad.err "$quiver" ico Bad.ico -o Nothing.ico
[[ $(cat bad.err) == "quiver ico: Bad.ico: no image quiver can use (image 1 of 2, 32 x 26 pixels: not square; image 2 of 2, 512 x 512 pixels: above 256, the largest an ICO image can be)" ]] ||
  note_failure "nothing usable: $(cat bad.err)"
[[ ! -e Nothing.ico ]] || note_failure "an ICO was written though nothing was usable"
finish
