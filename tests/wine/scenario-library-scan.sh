#!/usr/bin/env bash
# The welcome page does not wait for the library: with the library scan held back a few seconds
# (quiver-stub-slowscan.exe, the program itself but for that delay), the page shows the stated
# count and its first cells at once, cells further on as quiet placeholders, and Install waiting;
# then every cell fills in, Install becomes available, and the installation writes every file
# byte for byte. The same installer with a damaged checksum at the stream's end shows its first
# screen, never lets Install be pressed, and ends with the start-up error box alone, writing
# nothing.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

slow=$QUIVER_WIN32_DIR/quiver-stub-slowscan.exe
entries=120
# Solid 32-bit images; entry n is the colour (n mod 256, 16 (n / 256) + 8, 4 * side mod 256).
python3 - "$root/tests/fixtures" "$work/library" "$entries" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import solid_icon_library
solid_icon_library(sys.argv[2], int(sys.argv[3]), [16, 32, 48],
                   lambda n, side: (n % 256, (n // 256) * 16 + 8, side * 4 % 256))
PY
if ! "$QUIVER_NATIVE_DIR/quiver" pack "$work/library" -o "$work/scan.exe" --stub "$slow" --title Scan \
  --level 6 --quiet >"$work/pack.log" 2>&1; then
  fail "quiver pack: $(cat "$work/pack.log")"
  finish
fi
python3 - "$work/scan.exe" "$work/damaged.exe" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
data[-1] ^= 0x01  # the last byte of the Adler-32
open(sys.argv[2], 'wb').write(data)
PY

colour() { printf 'c0%02x%02x' $((($1 >> 8) * 16 + 8)) $(($1 % 256)); }
last=$((entries - 1))
destination=$work/installed
walk_in Scan
drive_clears=("$destination")
drive en_US.UTF-8 "first screen at once, placeholders further on, Install waiting; then all filled in and installed" scan <<EOF
start --exe "$(win_path "$work/scan.exe")"
$(wait_page welcome --timeout 20000)
expect-text --id IDC_ICON_COUNT --text $entries
expect-state --id IDC_NEXT_BUTTON --enabled 0
expect-fill --rect $(cell_picture 0) --colour $(colour 0)
$(scroll_preview_list $last)
expect-fill --rect $(cell_picture $last) --colour btnface
capture --out "$(win_path "$work/library-scan-waiting.bmp")"
expect-state --id IDC_NEXT_BUTTON --enabled 1 --timeout 30000
expect-fill --rect $(cell_picture $last) --colour $(colour $last)
capture --out "$(win_path "$work/library-scan-done.bmp")"
$(walk_to folder)
$(type_folder "$(win_path "$destination")")
$(next_page completion --timeout 60000)
$(close_wizard)
$(maybe_close_explorer installed --timeout 10000)
EOF
count=$(find "$destination" -type f 2>/dev/null | wc -l)
if ((count != entries)); then
  fail "installed $count files, not $entries"
elif ! diff -r "$work/library" "$destination" >/dev/null; then
  fail "the installed files differ from the library's"
else
  pass "every one of the $entries files installed byte for byte"
fi

drive en_US.UTF-8 "damaged at the stream's end: first screen, Install never available, then the error box alone" damaged <<EOF
start --exe "$(win_path "$work/damaged.exe")"
$(wait_page welcome --timeout 20000)
expect-state --id IDC_NEXT_BUTTON --enabled 0
expect-fill --rect $(cell_picture 0) --colour $(colour 0)
$(startup_error_box 30000)
EOF
save_screenshots
finish
