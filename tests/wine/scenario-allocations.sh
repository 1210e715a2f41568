#!/usr/bin/env bash
# A run from start-up to exit gives back every C allocation it made: the installer built with a
# counting allocator (quiver-stub-accounting.exe) opens a large library (many icon files of seven
# images each, every image rendered), shows the welcome page and the About box, walks to the
# folder page and is cancelled; it then reports the blocks still held, which must be none.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

accounting=$QUIVER_WIN32_DIR/quiver-stub-accounting.exe
entries=400

# Icon files written directly: seven 32-bit images each, 16 to 64 pixels.
python3 - "$work/library" "$entries" <<'PY'
import os, struct, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder, exist_ok=True)
sizes = [16, 20, 24, 32, 40, 48, 64]
for n in range(count):
    blocks = []
    for side in sizes:
        header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        pixels = bytes([(n * 7) % 256, side * 3 % 256, 200, 255]) * (side * side)
        mask = bytes(((side + 31) // 32) * 4 * side)
        blocks.append(header + pixels + mask)
    offset = 6 + 16 * len(sizes)
    directory = b""
    for side, block in zip(sizes, blocks):
        directory += struct.pack("<BBBBHHII", side % 256, side % 256, 0, 0, 1, 32, len(block), offset)
        offset += len(block)
    with open(os.path.join(folder, "Icon %04d.ico" % n), "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, len(sizes)) + directory + b"".join(blocks))
PY

printf 'Read me.\n#iffrench\nLisez-moi.\n#endif\n' >"$work/info.txt"
printf 'Agree.\n' >"$work/license.txt"
"$QUIVER_NATIVE_DIR/quiver" pack "$work/library" -o "$work/Large.exe" --stub "$accounting" --title "Large" \
  --info "$work/info.txt" --license "$work/license.txt" --quiet >"$work/pack.log" 2>&1 ||
  fail "quiver pack with texts: $(cat "$work/pack.log")"

rm -f "$work/Large.exe.allocations"
drive en_US.UTF-8 "large library: welcome page, About box, information, agreement, folder page, Cancel" run <<EOF
start --exe "$(win_path "$work/Large.exe")"
wait-window --caption " Large - Installation" --timeout 60000
expect-text --id 10004 --text $entries
click --id 10029
wait-window --caption "About"
click --id 2
wait-window --caption " Large - Installation"
click --id 1
wait-window --caption " Large - Important Information"
click --id 1
wait-window --caption " Large - User License Agreement"
tick --id 10012
click --id 1
wait-window --caption " Large - Destination Folder"
click --id 2
wait-exit --code 0 --timeout 30000
EOF

balance=$(cat "$work/Large.exe.allocations" 2>/dev/null)
if [[ $balance =~ ^live=0\ taken=([0-9]+) ]] && ((BASH_REMATCH[1] > entries * 7)); then
  pass "every allocation given back ($balance)"
else
  fail "allocations after exit: '${balance:-no report}' (expected live=0 and more than $((entries * 7)) taken)"
fi
finish
