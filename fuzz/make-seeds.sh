#!/usr/bin/env bash
# Seed corpora for the fuzz targets, into OUTDIR/<target>/ (one file per seed):
#   package_reader   installers packed by quiver from ImageMagick/icoutils icons and icns files
#                    made by png2icns, and the damaged installers of the bad-input test
#   installer_check  the same installers
#   library_list     the library lists inside those installers, and one-entry lists around
#                    each icon file (plain and in an icns wrapper)
#   text_filter      a language byte and a text with sections
#   unique_file_name a path and the names already taken in its folder
#   codepage         a code-page byte and 8-bit or UTF-8 text
#   pe_resources     program images: small ones built here with and without resources (icon,
#                    version, a named type), i686 and x86-64, and the installer stub beside QUIVER
# and, for each target, the inputs of its past findings kept in fuzz/seeds/<target>/.
# Usage: bash fuzz/make-seeds.sh OUTDIR QUIVER
set -euo pipefail
out=$(realpath -m "${1:?usage: make-seeds.sh OUTDIR QUIVER}")
quiver=$(realpath "${2:?usage: make-seeds.sh OUTDIR QUIVER}")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"/{package_reader,installer_check,library_list,text_filter,unique_file_name,codepage,pe_resources}
for found in "$root"/fuzz/seeds/*/; do cp "$found"* "$out/$(basename "$found")/"; done

bash "$root/tests/fixtures/make-ico-corpus.sh" "$work/corpus" >/dev/null
bash "$root/tests/fixtures/make-theme-icons.sh" "$work/theme" >/dev/null
python3 "$root/tests/fixtures/make-bad-installers.py" "$work/bad"
cp "$work"/bad/*.exe "$out/package_reader/"

# Installers as quiver packs them, on the smallest program image that it accepts.
python3 "$root/tests/fixtures/make-test-stub.py" "$work/stub.exe"
printf 'Welcome\n#iffrench\nBienvenue\n#endif\n#ifenglish\nHello\n#endif\n' >"$work/info.txt"
mkdir -p "$work/small" "$work/apple"
cp "$work"/corpus/single/*-16-*.ico "$work"/corpus/single/*-32-8.ico "$work/small/"
theme=/usr/share/icons/Adwaita
png2icns "$work/apple/Trash.icns" "$theme"/{16x16,32x32,48x48}/places/user-trash.png >/dev/null
convert "$theme/256x256/status/user-trash-full.png" -resize 128x128 "PNG32:$work/full-128.png"
png2icns "$work/apple/Full.icns" "$work/full-128.png" >/dev/null
cp "$work/corpus/single/headset-16-4.ico" "$work/apple/Headset.ico"
for set in theme small corpus/xor apple; do
  "$quiver" pack "$work/$set" -o "$out/package_reader/packed-${set//\//-}.exe" --stub "$work/stub.exe" \
    --title "Seed $set" --info "$work/info.txt" >/dev/null 2>"$work/pack.log" || { cat "$work/pack.log" >&2; exit 1; }
done

# Small programs to rewrite the resources of: no entry point to speak of, nothing linked in.
printf 'void start(void) {}\n' >"$work/tiny.c"
cp "$(ls "$work"/corpus/single/*.ico | head -1)" "$work/tiny.ico"
cat >"$work/tiny.rc" <<'RC'
APP ICON "tiny.ico"
1 VERSIONINFO FILEVERSION 1,2,3,4 BEGIN BLOCK "StringFileInfo" BEGIN BLOCK "040904B0" BEGIN VALUE "ProductName", "Tiny" END END END
NAMED_TYPE CUSTOM BEGIN "data" END
RC
for arch in i686:_start x86_64:start; do
  entry=${arch#*:} arch=${arch%:*}
  (cd "$work" && $arch-w64-mingw32-windres tiny.rc -O coff -o tiny-$arch.res.o &&
    $arch-w64-mingw32-gcc -nostdlib -e "$entry" -s -o "$out/pe_resources/tiny-$arch.exe" tiny.c tiny-$arch.res.o &&
    $arch-w64-mingw32-gcc -nostdlib -e "$entry" -s -o "$out/pe_resources/bare-$arch.exe" tiny.c) >/dev/null
done
stub=$(dirname "$quiver")/../win32/quiver-stub.exe
if [[ -f $stub ]]; then cp "$stub" "$out/pe_resources/quiver-stub.exe"; fi

python3 - "$out" "$work" "$root" <<'PY'
import glob, os, struct, sys, zlib
sys.path.insert(0, sys.argv[3] + "/tests/fixtures")
from package_bytes import entry_record, icns_wrapper, library_list

out, work = sys.argv[1], sys.argv[2]

def seed(target, name, data):
    with open(os.path.join(out, target, name), "wb") as f:
        f.write(data)

def image_end(data):
    """Where the program image's sections end: the package block's place."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    count, optional = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional
    return max(sum(struct.unpack_from("<II", data, table + 40 * i + 16)) for i in range(count))

# The library list of every installer that inflates, found through its list offset.
for path in sorted(glob.glob(os.path.join(out, "package_reader", "*.exe"))):
    data = open(path, "rb").read()
    try:
        block = image_end(data)
        size, stated = struct.unpack_from("<II", data, block)
        package = zlib.decompress(data[block + 8:block + 4 + size])
        offset = struct.unpack_from("<I", package, 0)[0]
    except (struct.error, zlib.error, ValueError):
        continue
    if 8 + offset < len(package):
        seed("library_list", os.path.basename(path)[:-4] + ".list", package[8 + offset:])

# One-entry lists around each small icon file, plain and as the preview of an icns wrapper.
icons = sorted(glob.glob(os.path.join(work, "corpus", "*", "*.ico")) + glob.glob(os.path.join(work, "theme", "*.ico")))
for path in icons:
    data = open(path, "rb").read()
    if len(data) > 24000:
        continue
    name = os.path.basename(os.path.dirname(path)) + "-" + os.path.basename(path)[:-4]
    seed("library_list", name + ".list", library_list([entry_record(b"Icon", data)]))
    if name.endswith("-16-4"):
        seed("library_list", name + "-icns.list",
             library_list([entry_record(b"Wrapped", icns_wrapper(data, b"icns\0\0\0\x10apple-bytes!"))]))

texts = [
    b"Welcome\r\n#ifenglish\r\nHello\r\n#iffrench\r\nBonjour\r\n#endif\r\nBye #1",
    b"# if def French\nBonjour\n#ENDIF\n#ifdefportuguese trailing\nOla\n#endif",
    b"Price #5\nNote #endif trailing words\nNext\n#if\tfrench\n#ifenglishversion\nyes",
    b"#ifukrenian\n#ifserbian\nZdravo\n#ifchinese\n#endif\n#\n##\n#ifdutch",
]
for language in (1, 2, 5, 7, 12, 14, 23):
    for index, text in enumerate(texts):
        seed("text_filter", f"language-{language}-{index}", bytes([language]) + text)

names = [
    (0, "C:\\Icons\\Star.ico", ["C:\\Icons\\Star.ico", "C:\\Icons\\Star (2).ico", "/C:\\Icons\\Star (3).ico"]),
    (1, "C:\\Icons\\Star (2).ico", ["c:\\icons\\star (2).ico", "C:\\Icons\\STAR.ICO"]),
    (1, "C:\\Icons\\a (b) (3).ico", ["C:\\Icons\\a (b) (3).ico"]),
    (0, "C:\\Icons\\.ico", ["C:\\Icons\\.ico"]),
    (0, "C:\\Star.ico", ["C:\\Star.ico"]),
    (0, "README", ["README", "README (2)"]),
    (2, "C:\\Ico.ns|Star|", ["C:\\Ico.ns\\Star"]),
    (3, "C:\\Icons\\||ico", ["C:\\Icons\\Untitled.ico"]),
]
for index, (flags, path, taken) in enumerate(names):
    seed("unique_file_name", f"names-{index}", bytes([flags]) + "\n".join([path] + taken).encode())

for index, text in enumerate([bytes(range(32, 256)), "Bibliothèque Théâtre €5".encode("cp1252"),
                              "Привет".encode("cp1251"), "图标库".encode("gbk"), "Théâtre".encode()]):
    for page in range(5):
        seed("codepage", f"text-{index}-{page}", bytes([page]) + text)
PY
cp "$out"/package_reader/* "$out/installer_check/"
for target in "$out"/*; do echo "$(basename "$target"): $(find "$target" -type f | wc -l) seeds"; done
