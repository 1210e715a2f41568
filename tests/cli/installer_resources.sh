#!/usr/bin/env bash
# The installer's own resources, read back by readers other than quiver: the author's icon
# (--installer-icon, installer-icon in library.ini) is the first icon group, image for image, as
# wrestool and icotool extract it, from an ICO, an SVG or an icns file; without it the stub's own
# icon stays. The version resource names the title, author, version, web site and file name in
# Unicode strings and the fixed version numbers (default 1.0). The rewritten image stays sound:
# sections back to back, image size, resource directory and PE checksum right, the package found
# by verify and installed. Bad versions and icons, and a stub whose resources cannot be rewritten
# safely, are refused, nothing written.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"
for tool in wrestool icotool convert png2icns; do
  command -v $tool >/dev/null || fail "$tool is not installed (make setup)"
done
[[ $stub == */win32/quiver-stub.exe ]] || fail "needs the cross-built installer stub (make win32)"

bash "$fixtures/make-theme-icons.sh" icons
bash "$fixtures/make-svg-icons.sh" svg
# Foo.ico: each size its own colour, 256 px as a PNG image as Windows Vista stores it.
colours=([16]=red [24]=lime [32]=blue [48]=yellow [64]=magenta [256]=cyan)
for side in 16 24 32 48 64 256; do convert -size ${side}x$side "xc:${colours[$side]}" -alpha set -channel A -evaluate set 80% "PNG32:foo-$side.png"; done
icotool -c -o Foo.ico foo-{16,24,32,48,64}.png -r foo-256.png

# group_of FILE OUT: the first icon group of FILE as an ICO file, by wrestool.
group_of() {
  local name
  name=$(wrestool -l --type=14 "$1" | head -1 | sed -nE "s/.*--name='?([^ ']+).*/\1/p")
  [[ -n $name ]] || fail "$1: wrestool finds no icon group"
  wrestool -x --type=14 --name="$name" "$1" >"$2"
}

# images_of ICO: icotool's listing, then a digest of each image's pixels.
images_of() {
  icotool -l "$1"
  rm -rf "$1.images" && mkdir "$1.images" && icotool -x -o "$1.images" "$1"
  for png in "$1.images"/*.png; do convert "$png" -depth 8 RGBA:- | md5sum; done
}

"$quiver" pack icons -o Setup.exe -q --installer-icon Foo.ico --product-version 2.1 --title "Desk Icons" \
  --author "Zoë Müller" --website https://example.org/desk
group_of Setup.exe group.ico
diff <(images_of Foo.ico) <(images_of group.ico) >group.diff || fail "the icon group is not Foo.ico: $(cat group.diff)"
icotool -l group.ico | grep -q -- "--width=256 --height=256" || fail "no 256 px image: $(icotool -l group.ico)"

# version_of FILE: the version resource's fixed versions and strings, one per line, read here.
version_of() {
  wrestool -x --raw --type=16 "$1" >version.bin
  python3 - version.bin <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()

def node(at):
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = data.index(b"\0\0", at + 6)
    while (end - at - 6) % 2: end = data.index(b"\0\0", end + 1)
    key = data[at + 6:end].decode("utf-16-le")
    value = (end + 2 + 3) & ~3
    return length, value_length, kind, key, value

length, value_length, kind, key, value = node(0)
assert key == "VS_VERSION_INFO" and value_length == 52, (key, value_length)
fixed = struct.unpack_from("<13I", data, value)
assert fixed[0] == 0xFEEF04BD
print("file %d.%d.%d.%d" % (fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF))
print("product %d.%d.%d.%d" % (fixed[4] >> 16, fixed[4] & 0xFFFF, fixed[5] >> 16, fixed[5] & 0xFFFF))

def children(start, end):
    at = (start + 3) & ~3
    while at < end:
        yield at
        at = (at + struct.unpack_from("<H", data, at)[0] + 3) & ~3

for child in children(value + value_length, length):
    clen, _, _, ckey, cvalue = node(child)
    if ckey == "StringFileInfo":
        for table in children(cvalue, child + clen):
            tlen, _, _, tkey, tvalue = node(table)
            print("table", tkey)
            for string in children(tvalue, table + tlen):
                slen, chars, skind, skey, svalue = node(string)
                assert skind == 1
                print("%s=%s" % (skey, data[svalue:svalue + 2 * chars].decode("utf-16-le").rstrip("\0")))
    elif ckey == "VarFileInfo":
        for var in children(cvalue, child + clen):
            _, vlen, _, vkey, vvalue = node(var)
            print("%s %04x %d" % ((vkey,) + struct.unpack_from("<HH", data, vvalue)))
PY
}
version_of Setup.exe >version.txt || fail "the version resource does not read: $(cat version.txt)"
cat >expected.txt <<'TXT'
file 2.1.0.0
product 2.1.0.0
table 040904B0
CompanyName=Zoë Müller
FileDescription=Desk Icons Setup
FileVersion=2.1
OriginalFilename=Setup.exe
ProductName=Desk Icons
ProductVersion=2.1
Comments=https://example.org/desk
Translation 0409 1200
TXT
diff -u expected.txt version.txt >version.diff || note_failure "version resource: $(cat version.diff)"

# sound FILE: the headers agree with the sections, which lie back to back from the headers on,
# the overlay (the package block) right after them; the PE checksum right.
sound() {
  python3 - "$1" <<'PY' || note_failure "$1: the image is not sound"
import struct, sys
data = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
count, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
opt = pe + 24
section_alignment, file_alignment = struct.unpack_from("<II", data, opt + 32)
image_size, headers_size = struct.unpack_from("<II", data, opt + 56)
directories = opt + (96 if struct.unpack_from("<H", data, opt)[0] == 0x10B else 112)
rsrc_rva, rsrc_size = struct.unpack_from("<II", data, directories + 16)
reloc_rva, reloc_size = struct.unpack_from("<II", data, directories + 40)
raw_end, virtual_end, seen = headers_size, None, {}
for i in range(count):
    name, vsize, va, rsize, rptr = struct.unpack_from("<8sIIII", data, opt + optional_size + 40 * i)
    name = name.rstrip(b"\0").decode()
    if rsize:
        assert rptr == raw_end, (name, rptr, raw_end)
        raw_end = rptr + rsize
    assert virtual_end is None or va == (virtual_end + section_alignment - 1) & -section_alignment, name
    virtual_end = va + vsize
    seen[name] = (va, vsize)
assert image_size == (virtual_end + section_alignment - 1) & -section_alignment, (image_size, virtual_end)
assert seen[".rsrc"] == (rsrc_rva, rsrc_size), (seen[".rsrc"], rsrc_rva, rsrc_size)
if reloc_rva:
    assert seen[".reloc"][0] == reloc_rva
assert data[raw_end:raw_end + 4] != b"", "no package after the image"
# CheckSumMappedFile's sum: 16-bit words folded, an odd last byte as a word of its own, the
# CheckSum field as zero, plus the length. (osslsigncode drops an odd last byte; signing pads.)
field = opt + 64
words = bytearray(data)
words[field:field + 4] = bytes(4)
if len(words) % 2: words.append(0)
total = 0
for (word,) in struct.iter_unpack("<H", words):
    total += word
    total = (total & 0xFFFF) + (total >> 16)
stated = struct.unpack_from("<I", data, field)[0]
assert stated == total + len(data), ("checksum", hex(stated), hex(total + len(data)))
PY
  "$quiver" verify "$1" >verify.log || note_failure "$1: quiver verify: $(cat verify.log)"
}
sound Setup.exe
"$quiver" install Setup.exe out >/dev/null || fail "install"
"$quiver" pack icons -o Plain.exe -q
"$quiver" install Plain.exe plain-out >/dev/null || fail "install"
diff -r out plain-out >/dev/null || note_failure "the installer with its own icon installs other files"

# Without the option: the stub's own icon, version 1.0, the file name as written.
sound Plain.exe
group_of Plain.exe plain.ico
group_of "$stub" stub.ico
cmp -s plain.ico stub.ico || note_failure "the program's own icon changed without --installer-icon"
version_of Plain.exe | grep -E "^(file|ProductVersion|OriginalFilename)" >plain-version.txt
printf 'file 1.0.0.0\nOriginalFilename=Plain.exe\nProductVersion=1.0\n' | diff - plain-version.txt ||
  note_failure "default version details: $(cat plain-version.txt)"

# From library.ini, from an SVG and from an icns file; packing onto an installer replaces its icon
# and version rather than adding a second.
mkdir -p lib
cp icons/*.ico lib/
cat >lib/library.ini <<INI
[library]
title = Manifest Icons
installer-icon = ../svg/Trash.svg
version = 3.2.1.7
[icons]
$(for f in lib/*.ico; do n=$(basename "$f" .ico); echo "$n = $n.ico"; done)
INI
"$quiver" pack lib -o FromManifest.exe -q
group_of FromManifest.exe svg.ico
icotool -l svg.ico | grep -oE -- "--width=[0-9]+" | tr '\n' ' ' >svg-sides.txt
[[ $(cat svg-sides.txt) == "--width=256 --width=48 --width=32 --width=24 --width=16 " ]] ||
  note_failure "icon from an SVG: $(cat svg-sides.txt)"
version_of FromManifest.exe | grep -E "^(product|ProductVersion)" | tr '\n' ' ' >manifest-version.txt
[[ $(cat manifest-version.txt) == "product 3.2.1.7 ProductVersion=3.2.1.7 " ]] ||
  note_failure "version from library.ini: $(cat manifest-version.txt)"
sound FromManifest.exe

png2icns Foo.icns foo-16.png foo-32.png foo-48.png >/dev/null
"$quiver" pack icons -o Again.exe -q --stub FromManifest.exe --installer-icon Foo.icns --product-version 4.0
group_of Again.exe icns.ico
icotool -l icns.ico | grep -oE -- "--width=[0-9]+" | tr '\n' ' ' >icns-sides.txt
[[ $(cat icns-sides.txt) == "--width=48 --width=32 --width=16 " ]] || note_failure "icon from icns: $(cat icns-sides.txt)"
[[ $(wrestool -l --type=14 Again.exe | wc -l) -eq 1 && $(wrestool -l --type=16 Again.exe | wc -l) -eq 1 ]] ||
  note_failure "packing onto an installer added resources: $(wrestool -l Again.exe)"
[[ $(wrestool -l --type=3 Again.exe | wc -l) -eq 3 ]] || note_failure "old icon images stayed: $(wrestool -l Again.exe)"
sound Again.exe

# An ICO with an image the installer cannot use: the others make the icon, the odd one is named.
python3 - "$fixtures" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import bitmap_block, ico_file
open("Odd.ico", "wb").write(ico_file([bitmap_block(16, 32), bitmap_block(32, 32, stored_height=52, seed=2),
                                      bitmap_block(48, 32, seed=3)]))
PY
"$quiver" pack icons -o OddIcon.exe -q --installer-icon Odd.ico 2>odd.err || fail "odd installer icon: $(cat odd.err)"
grep -q "warning: Odd.ico: left out image 2 of 3, 32 x 26 pixels: not square" odd.err ||
  note_failure "odd installer icon's warning: $(cat odd.err)"
group_of OddIcon.exe odd-group.ico
icotool -l odd-group.ico | grep -oE -- "--width=[0-9]+" | tr '\n' ' ' >odd-sides.txt
[[ $(cat odd-sides.txt) == "--width=48 --width=16 " ]] || note_failure "icon from an odd ICO: $(cat odd-sides.txt)"
sound OddIcon.exe

# Refused, one line naming the value or file, nothing written.
cases=(
  "--product-version 2|is not X.Y"
  "--product-version 1.2.3.4.5|is not X.Y"
  "--product-version 65536.0|is not X.Y"
  "--product-version 1..2|is not X.Y"
  "--product-version v1.0|is not X.Y"
  "--installer-icon missing.ico|missing.ico"
  "--installer-icon foo-16.png.txt|not an .ico, .icns, .svg or .png file"
  "--installer-icon version.bin.ico|version.bin.ico"
)
cp version.bin version.bin.ico && touch foo-16.png.txt
for case in "${cases[@]}"; do
  read -ra options <<<"${case%%|*}"
  expect_failure refused.log "$quiver" pack icons -o Refused.exe -q "${options[@]}"
  grep -q -- "${case#*|}" refused.log || note_failure "${case%%|*}: $(cat refused.log)"
  [[ ! -e Refused.exe ]] || note_failure "${case%%|*}: wrote Refused.exe"
done
# Someone else's program as the stub: what the writer cannot move safely is refused, naming the
# reason; so is a file the reader refuses. A minimal valid image, with or without resources, packs.
python3 - "$fixtures" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import PE, PE32_OPTIONAL_SIZE, program_image, tiny_program
text = (b".text", 0x60000020, b"\xC3")
rsrc = (b".rsrc", PE["kSectionReadableData"], bytes(16))  # an empty resource directory
# where a second section header would go
room = PE["kDosHeaderSize"] + PE["kPeSignatureAndCoffSize"] + PE32_OPTIONAL_SIZE + PE["kSectionHeaderSize"]
def write(name, data):
    open(name, "wb").write(data)
write("stub-plain.exe", program_image())
write("stub-resources.exe", program_image((text, rsrc), {2: (0x2000, 16), 6: (0x1010, 28)}))
slack = bytearray(program_image())
slack[room + 12] = 0x5A
write("stub-slack.exe", bytes(slack))
write("stub-bound.exe", program_image(directories={PE["kBoundImportDirectory"]: (room + 8, 40)}))
write("stub-debug.exe", program_image((text, rsrc), {2: (0x2000, 16), 6: (0x2010, 28)}))
write("stub-tls.exe", program_image((text, rsrc), {2: (0x2000, 16), 9: (0x2100, 24)}))
write("stub-config.exe", program_image((text, rsrc), {2: (0x2000, 16), 10: (0x1FF0, 64)}))
write("stub-old.exe", tiny_program())
write("stub-text.exe", b"not a program at all\n" * 8)
PY
for good in stub-plain.exe stub-resources.exe; do
  "$quiver" pack icons -o "Good-$good" -q --stub "$good" --installer-icon Foo.ico 2>good.err ||
    { note_failure "--stub $good: $(cat good.err)"; continue; }
  sound "Good-$good"
  group_of "Good-$good" good.ico
  diff <(images_of Foo.ico) <(images_of good.ico) >/dev/null || note_failure "--stub $good: the icon group is not Foo.ico"
done
stubs=(
  "stub-slack.exe|resources: the headers' room for a new section header is not empty"
  "stub-bound.exe|resources: the bound-import table lies where a new section header would go"
  "stub-debug.exe|resources: the debug directory lies in the resource section"
  "stub-tls.exe|resources: the TLS directory lies in the resource section"
  "stub-config.exe|resources: the load configuration lies in the resource section"
  "stub-old.exe|resources: no PE32 or PE32+ optional header"
  "stub-text.exe|resources: not a program (no MZ header)"
)
for case in "${stubs[@]}"; do
  rm -f Refused.exe
  status_of "$quiver" pack icons -o Refused.exe -q --stub "${case%%|*}" 2>refused.log >/dev/null
  [[ $status -eq 1 && $(wc -l <refused.log) -eq 1 ]] || note_failure "--stub ${case%%|*}: exit $status: $(cat refused.log)"
  grep -q -- "${case%%|*}: ${case#*|}" refused.log || note_failure "--stub ${case%%|*}: $(cat refused.log)"
  [[ ! -e Refused.exe ]] || note_failure "--stub ${case%%|*}: wrote Refused.exe"
done

printf '[library]\nversion = 1.x\n[icons]\nA = ../icons/%s\n' "$(basename "$(ls icons/*.ico | head -1)")" >lib/bad.ini
expect_failure manifest.log "$quiver" pack lib/bad.ini -o Refused.exe -q
grep -q "bad.ini:2: version '1.x'" manifest.log || note_failure "bad manifest version: $(cat manifest.log)"
finish
