#!/usr/bin/env bash
# Differential test of the icon library against independent tools, on ICO files that ImageMagick
# and icoutils make from Debian's Adwaita theme: the images quiver info lists must be those that
# `icotool -l` lists, and the pictures quiver preview draws must be ImageMagick's decoding of the
# same images put on the window colour, pixel by pixel.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-ico-corpus.sh" corpus
window=3A6EA5
for set in single multi xor; do
  "$quiver" pack "corpus/$set" -o "$set.exe" --stub "$stub" --title "$set" >/dev/null
  "$quiver" info "$set.exe" --json >"$set.json"
  for file in "corpus/$set"/*.ico; do icotool -l "$file" >"$file.list"; done
done
for set in single xor; do
  "$quiver" preview "$set.exe" -o "$set.png" --columns 1 --window-colour "$window"
  convert "$set.png" -depth 8 "rgb:$set.rgb"
  for file in "corpus/$set"/*.ico; do
    convert "${file}[0]" -depth 8 "rgba:$file.rgba"
    convert "${file}[0]" -background "#$window" -flatten -depth 8 "rgb:$file.flat"
  done
done

python3 - "$window" <<'PY'
import json, re, struct, sys

window = bytes.fromhex(sys.argv[1])  # red, green, blue
failures = []

def fail(message):
    failures.append(message)

def png_size(path, index):
    """Width and height from the IHDR of a PNG-form image, or None for a BMP-form one."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 6 + 16 * index + 12)[0]
    if data[offset:offset + 8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack_from(">II", data, offset + 16)

def bit_count(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 18)[0]
    return struct.unpack_from("<H", data, offset + 14)[0]

# 1. The directory as icotool reads it. Images in PNG form are listed but never read: quiver
#    reports them intact but not previewable, with the size their PNG header states, as icotool does.
for set in ("single", "multi", "xor"):
    for entry in json.load(open(f"{set}.json"))["entries"]:
        path = f"corpus/{set}/{entry['name']}.ico"
        listed = [dict(re.findall(r"--([a-z-]+)=(\d+)", line)) for line in open(path + ".list")]
        if len(listed) != len(entry["images"]):
            fail(f"{path}: icotool lists {len(listed)} images, quiver {len(entry['images'])}")
            continue
        for index, (theirs, ours) in enumerate(zip(listed, entry["images"])):
            png = png_size(path, index)
            if png:
                expected = {"width": png[0], "height": png[1], "bitCount": 0, "intact": True, "readable": True,
                            "previewable": False,
                            "form": "png"}
                if png != (int(theirs["width"]), int(theirs["height"])):
                    fail(f"{path} image {index + 1}: icotool {theirs}, PNG header {png}")
            else:
                expected = {"width": int(theirs["width"]), "height": int(theirs["height"]),
                            "bitCount": int(theirs["bit-depth"]), "intact": True, "readable": True,
                            "previewable": True,
                            "form": "bmp"}
            if ours != expected:
                fail(f"{path} image {index + 1}: icotool {expected}, quiver {ours}")

# 2. Pixels. Each entry of these sets has one image, which the sheet draws in cell k of a one-
#    column sheet: centred in the 64 x 60 picture cell, or stretched to 48 x 48 at (8, 6) by
#    dropping rows and columns when wider than 48.
sheet_width = 67
compared = 0
for set in ("single", "xor"):
    sheet = open(f"{set}.rgb", "rb").read()
    for k, entry in enumerate(json.load(open(f"{set}.json"))["entries"]):
        path = f"corpus/{set}/{entry['name']}.ico"
        image = entry["images"][0]
        width, height = image["width"], image["height"]
        rgba = open(path + ".rgba", "rb").read()
        flat = open(path + ".flat", "rb").read()
        masked_depth = bit_count(path) != 32
        if width > 48:
            spots = [(8 + x, 6 + y, x * width // 48, y * height // 48) for y in range(48) for x in range(48)]
        else:
            left, top = (64 - width) // 2, (60 - height) // 2
            spots = [(left + x, top + y, x, y) for y in range(height) for x in range(width)]
        differences = 0
        for cx, cy, sx, sy in spots:
            at = ((k * 88 + cy) * sheet_width + cx) * 3
            ours = sheet[at:at + 3]
            r, g, b, a = rgba[(sy * width + sx) * 4:(sy * width + sx) * 4 + 4]
            imagemagick = flat[(sy * width + sx) * 3:(sy * width + sx) * 3 + 3]
            # The installer's rule, from ImageMagick's decoded colour and alpha: at the masked
            # depths a masked pixel (alpha 0 here) shows the window only where its colour is
            # black; any other colour would be combined with the screen by exclusive or, and a
            # flat preview shows it black. ImageMagick makes every masked pixel transparent.
            xor = masked_depth and a == 0 and (r, g, b) != (0, 0, 0)
            if xor:
                expected = bytes(3)
            else:
                expected = bytes((a * c + (255 - a) * w) // 255 for c, w in zip((r, g, b), window))
            # Against ImageMagick's own flattening: equal, except the XOR pixels above, and
            # partly transparent ones, which ImageMagick rounds to nearest where the installer
            # rounds down, so by at most 1.
            tolerance = 1 if 0 < a < 255 else 0
            flat_ok = xor or all(abs(o - m) <= tolerance for o, m in zip(ours, imagemagick))
            if ours != expected or not flat_ok:
                differences += 1
                if differences <= 3:
                    fail(f"{path} pixel ({sx},{sy}) rgba {(r, g, b, a)}: quiver {tuple(ours)}, "
                         f"expected {tuple(expected)}, ImageMagick flattened {tuple(imagemagick)}")
            compared += 1
        if differences > 3:
            fail(f"{path}: {differences} pixels differ in all")

# The sheet's background is the window colour wherever no picture or text is drawn.
corner = open("single.rgb", "rb").read()[0:3]
if corner != window:
    fail(f"sheet background {tuple(corner)}, window {tuple(window)}")

for message in failures[:40]:
    print("FAIL:", message)
if failures:
    sys.exit(1)
print(f"ico_corpus: directories match icotool, {compared} pixels match ImageMagick")
PY
