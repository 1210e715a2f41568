#!/usr/bin/env bash
# Real icon files from Debian packages (fetched by fixtures/fetch-debian-icons.sh, cached in
# build/debian-packages): a folder of the sound ones packs with the cursor left out by name,
# installs every file byte for byte, verifies and previews; an icns file of 16-bit PNG elements
# previews exactly as its 8-bit twin; each damaged file is refused alone, in one line naming it
# once, for the reason it is damaged. Skipped (exit 77) only when the packages cannot be
# downloaded.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

cache=${QUIVER_DEBIAN_CACHE:-$here/../../build/debian-packages}
status_of bash "$fixtures/fetch-debian-icons.sh" "$cache" real 2> fetch.err
if ((status == 3)); then
  echo "debian_icons: SKIPPED: $(cat fetch.err)"
  exit 77
fi
((status == 0)) || fail "fetch-debian-icons.sh: $(cat fetch.err)"

# FILE|what pack says of it alone: "ok", or the reason it is refused.
outcomes=(
  "gdk-pixbuf-tests--bug785447.ico|ok"
  "gdk-pixbuf-tests--invalid.1.ico|ok"
  "gdk-pixbuf-tests--squares.ico|ok"
  "idle-python3.11--idle.ico|ok"
  "python3-pygame--pygame.ico|ok"
  "python3-pygame--pygame_icon.icns|ok"
  "roundcube-core--favicon.ico|ok"
  "vlc-data--favicon.ico|ok"
  "vlc-data--vlc.ico|ok"
  "wx3.2-examples--horse.ico|ok"
  "gdk-pixbuf-tests--bad-header.ico|the ICO directory of 4 images runs past the end of the file"
  "gdk-pixbuf-tests--bug776040.ico|image 1 of 1 lies outside the file"
  "gdk-pixbuf-tests--bug778204.ico|a cursor (an ICO directory of type 2), not an icon file"
  "gdk-pixbuf-tests--bug779012.ico|image 1 of 1 lies outside the file"
  "gdk-pixbuf-tests--bug779016-infinite.icns|element 'ic08' at byte 8 runs past the end"
  "gdk-pixbuf-tests--crash.ico|image 1 of 1 lies outside the file"
  "gdk-pixbuf-tests--invalid.2.ico|image 1 of 1 is damaged: its header states 233 x 4587536 pixels"
  "gdk-pixbuf-tests--invalid.3.ico|not an ICO file (no icon directory)"
)
mkdir sound
checked=0
for outcome in "${outcomes[@]}"; do
  file=${outcome%%|*} expected=${outcome#*|}
  [[ -f real/$file ]] || fail "the packages no longer hold $file"
  rm -rf alone && mkdir alone && cp "real/$file" alone/
  if [[ $expected == ok ]]; then
    "$quiver" pack alone -o Alone.exe -q 2> err.txt || fail "$file: $(cat err.txt)"
    cp "real/$file" sound/
  else
    expect_failure err.txt "$quiver" pack alone -o Alone.exe
    [[ $(cat err.txt) == "quiver pack: alone/$file: $expected"* ]] || fail "$file: expected '$expected', got: $(cat err.txt)"
  fi
  checked=$((checked + 1))
done
# Any other file a newer package brings: packed alone, it gives a verdict, never a crash.
for path in real/*; do
  file=$(basename "$path")
  [[ $file == *.cur || " ${outcomes[*]} " == *" $file|"* ]] && continue
  rm -rf alone && mkdir alone && cp "$path" alone/
  status_of "$quiver" pack alone -o Alone.exe -q 2> err.txt
  ((status <= 1)) || fail "$file: pack exited $status: $(cat err.txt)"
done

# The sound files and the cursor in one folder: every icon installed as it is, the cursor named.
cp real/*.cur sound/
"$quiver" pack sound -o Real.exe > pack.log 2> pack.err || fail "pack of the sound files: $(cat pack.err)"
for cursor in sound/*.cur; do
  grep -qxF "quiver pack: warning: $cursor: a cursor, not an icon; left out of the library" pack.err ||
    fail "no word on $cursor: $(cat pack.err)"
done
icons=$(find sound -name '*.ico' -o -name '*.icns' | wc -l)
grep -q "^read $icons icon files" pack.log || fail "pack did not read all $icons files: $(cat pack.log)"
"$quiver" verify Real.exe > verify.log 2>&1 || fail "verify: $(cat verify.log)"
"$quiver" preview Real.exe -o real.png || fail "preview"
"$quiver" install Real.exe installed > install.log || fail "install: $(cat install.log)"
for path in sound/*.ico sound/*.icns; do
  cmp -s "$path" "installed/$(basename "$path")" || fail "$(basename "$path") not installed byte for byte"
done
(($(find installed -type f | wc -l) == icons)) || fail "install wrote $(find installed -type f | wc -l) files, not $icons"

# pygame's icns file stores its images as 16-bit PNG; its preview (48 px scaled from the 64-pixel
# ic12) must be that of the same samples stored at 8 bits, v * 255 / 65535 rounded: ImageMagick
# reads the 16-bit samples, the 8-bit twin is written here.
icns=real/python3-pygame--pygame_icon.icns
python3 - "$icns" <<'PY'
import os, struct, subprocess, sys, zlib
data = open(sys.argv[1], "rb").read()
at, elements = 8, {}
while at < len(data):
    kind, length = data[at:at + 4], struct.unpack(">I", data[at + 4:at + 8])[0]
    elements[kind] = data[at + 8:at + length]
    at += length
png = elements[b"ic12"]
assert png[:4] == b"\x89PNG" and png[24] == 16 and png[25] == 6, "ic12 is no longer a 16-bit RGBA PNG"
width, height = struct.unpack(">II", png[16:24])
open("ic12-16.png", "wb").write(png)
raw = subprocess.run(["convert", "ic12-16.png", "-depth", "16", "-endian", "LSB", "rgba:-"], check=True,
                     capture_output=True).stdout
samples = bytes((v * 255 + 32767) // 65535 for v in struct.unpack(f"<{len(raw) // 2}H", raw))
rows = b"".join(b"\0" + samples[y * width * 4:(y + 1) * width * 4] for y in range(height))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
twin = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
        chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
def icns(element):
    body = b"ic12" + struct.pack(">I", 8 + len(element)) + element
    return b"icns" + struct.pack(">I", 8 + len(body)) + body
for name, element in (("twin16", png), ("twin8", twin)):
    os.makedirs(name, exist_ok=True)
    open(f"{name}/Pygame.icns", "wb").write(icns(element))
PY
for twin in twin16 twin8; do
  "$quiver" pack "$twin" -o "$twin.exe" -q
  "$quiver" preview "$twin.exe" -o "$twin.png" --window-colour 3a6ea5
done
convert twin16.png -depth 8 rgb:twin16.rgb && convert twin8.png -depth 8 rgb:twin8.rgb
cmp -s twin16.rgb twin8.rgb || fail "the 16-bit icns element previews otherwise than its 8-bit twin"
summary="$checked files checked, $icons packed and installed byte for byte"
finish
