#!/usr/bin/env bash
# --jobs: a library packed on one thread, on two and on the default number (the machine's
# cores) gives the same installer byte for byte, with the same notes, warnings and refusals in
# the same order; the package spans several compression pieces, and each installer verifies
# and installs. Bad --jobs values are refused.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

# Drawings to render, ICO files, and icns files whose previews are made of their own images.
bash "$fixtures/make-svg-icons.sh" drawn
bash "$fixtures/make-theme-icons.sh" library
bash "$fixtures/make-icns.sh" apple
for file in drawn/*.svg; do cp "$file" "library/Drawn $(basename "$file")"; done
cp apple/*.icns library/
# 80 ICO files of one 128 px image each (64 KiB of pixels apiece, half of them noise that does
# not compress): a package of some 5 MiB, more than two pieces of 2 MiB.
python3 - library <<'PY'
import random, struct, sys
random.seed(11)
side = 128
for i in range(80):
    pixels = bytearray()
    for y in range(side):
        if y % 2:
            row = random.randbytes(side * 3)
            row = b"".join(row[k:k + 3] + b"\xff" for k in range(0, len(row), 3))
        else:
            row = b"".join(bytes(((x * 2 + i) & 255, (y * 2) & 255, (x ^ y) & 255, 255)) for x in range(side))
        pixels += row
    mask = bytes(side // 8 * side)
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), 22) + image
    open(f"{sys.argv[1]}/Noise {i:02d}.ico", "wb").write(ico)
PY

pack() {  # pack NAME OPTION...: packs the library into NAME.exe, its output in NAME.out and NAME.err
  local name=$1
  shift
  "$quiver" pack library -o "$name/Setup.exe" --stub "$stub" "$@" >"$name.out" 2>"$name.err" ||
    fail "pack $*: $(cat "$name.err")"
}
mkdir one two default
pack one --jobs 1
pack two --jobs 2
pack default
"$quiver" pack library -o default/Report.exe --stub "$stub" --json >report.json
package=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["packageSize"])' report.json)
((package > 2 * 2097152)) || fail "the package is $package bytes, not more than two pieces"
for name in two default; do
  cmp one/Setup.exe "$name/Setup.exe" || fail "--jobs 1 and $name give different installers"
  # The notes in order; the timings aside.
  diff <(grep -v ' s$' one.out) <(grep -v ' s$' "$name.out") >/dev/null || fail "$name prints other notes than --jobs 1"
  diff one.err "$name.err" >/dev/null || fail "$name warns otherwise than --jobs 1: $(cat "$name.err")"
done
[[ $(grep -c '^Drawn [A-Za-z]*\.ico: 16, 24, 32, 48 and 256 px rendered from library/Drawn ' one.out) -eq 3 &&
  $(grep -c '^preview of library/[A-Za-z]*\.icns: its own images' one.out) -eq 3 ]] ||
  fail "the notes of the SVG documents and icns files: $(cat one.out)"
"$quiver" verify one/Setup.exe >verify.log || fail "verify: $(cat verify.log)"
"$quiver" install one/Setup.exe installed >/dev/null
[[ $(find installed -name '*.ic[on]*' | wc -l) -eq 90 ]] || fail "installed: $(ls installed)"
cmp "library/Noise 07.ico" "installed/Noise 07.ico" || fail "Noise 07.ico installs other bytes"

# Refusals: every one, in the order of the files, whatever the number of threads.
cp -r library bad
echo "not an icon" >"bad/Broken.ico"
echo "<svg this is not" >"bad/Drawn.svg"
echo "not an icon either" >"bad/Zero.ico"
for jobs in 1 2 3; do
  status_of "$quiver" pack bad -o Bad.exe --stub "$stub" --jobs $jobs 2>"bad$jobs.err" >/dev/null
  [[ $status -eq 1 ]] || fail "bad library, --jobs $jobs: exit $status"
  [[ ! -e Bad.exe ]] || fail "bad library, --jobs $jobs: an installer was written"
done
[[ $(grep -c '^quiver pack: bad/' bad1.err) -eq 3 ]] || fail "refusals: $(cat bad1.err)"
for jobs in 2 3; do
  diff bad1.err "bad$jobs.err" >/dev/null || fail "refusals differ with --jobs $jobs: $(cat "bad$jobs.err")"
done

for value in 0 -1 two 1025 ""; do
  status_of "$quiver" pack library -o Bad.exe --stub "$stub" --jobs "$value" 2>err.txt
  [[ $status -eq 2 ]] || fail "--jobs '$value': exit $status"
  grep -q -- "--jobs" err.txt || fail "--jobs '$value': $(cat err.txt)"
done
finish
