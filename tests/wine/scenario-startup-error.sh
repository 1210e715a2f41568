#!/usr/bin/env bash
# An installer whose package cannot be loaded shows one error box, captioned with the program's
# name, with the start-up error, both in the user's language, and ends with exit code 0 once it is closed.
# A sound installer opens the wizard instead, with no box; its package has no title, so its
# captions and its default folder take the program's name in the user's language.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/library"
convert -size 32x32 xc:red "$work/library/red.ico"
pack_installer valid "$work/library" --title "" || finish
user=$(id -un)

# The block is the last thing in the file; its zlib stream ends with the Adler-32 trailer.
python3 - "$root/tests/fixtures" "$work/valid.exe" "$work" <<'PY'
import sys
fixtures, valid, work = sys.argv[1], sys.argv[2], sys.argv[3]
sys.path.insert(0, fixtures)
from package_bytes import image_end
installer = open(valid, 'rb').read()
end, _ = image_end(installer)
image, block = installer[:end], installer[end:]
assert len(block) > 12
damaged = bytearray(installer)
damaged[-1] ^= 0x01
variants = {
    'no-block.exe': image,
    'size-field-cut.exe': image + block[:2],
    'block-cut.exe': image + block[:len(block) // 2],
    'bad-adler.exe': bytes(damaged),
}
for name, data in variants.items():
    open(f'{work}/{name}', 'wb').write(data)
PY

# check_error_box TAG INSTALLER: the box is the program's only window, with the start-up error in
# the language TAG; OK ends it with 0.
check_error_box() {
  local locale=${language[$1:locale]} installer=$2
  walk_in "" "$1"
  drive "$locale" "$(basename "$installer") under $locale: one error box, exit code 0" <<EOF
$(step start --exe "$(win_path "$installer")")
$(startup_error_box 20000)
EOF
}

# check_wizard TAG INSTALLER: the wizard opens with no box beside it, its captions and default
# folder named after the program in the language TAG; Cancel ends it with 0.
check_wizard() {
  local locale=${language[$1:locale]} installer=$2 name=${language[$1:window_name]}
  walk_in "$name" "$1"
  drive "$locale" "$(basename "$installer") under $locale opens the wizard, no box, the program's name for a title" <<EOF
$(open_wizard "$(win_path "$installer")" --timeout 20000)
expect-windows --class #32770 --count 1
$(next_page folder)
$(step expect-text --id IDC_FOLDER_EDIT --text "C:\\users\\$user\\Documents\\${language[$1:my_icons]}\\$name")
$(close_wizard 20000)
EOF
}

# Every damaged installer in the seven languages the installer first spoke; the reader's checks
# do not depend on the language, so the others see the error box of one of them.
first_languages=" en fr de nl ru zh sr "
table_begin "languages"
for tag in "${language_tags[@]}"; do
  language_selected "$tag" || continue
  damaged=(no-block size-field-cut block-cut bad-adler)
  [[ $first_languages == *" $tag "* ]] || damaged=(block-cut)
  for installer in "${damaged[@]}"; do
    check_error_box "$tag" "$work/$installer.exe"
  done
  check_wizard "$tag" "$work/valid.exe"
done
table_end

# The program reads itself through its wide file name: a Cyrillic name works in code page 1251.
if language_selected ru; then
  cp "$work/valid.exe" "$work/Установка.exe"
  check_wizard ru "$work/Установка.exe"
fi
finish
