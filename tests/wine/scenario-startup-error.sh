#!/usr/bin/env bash
# An installer whose package cannot be loaded shows one error box, captioned "Installation",
# with the start-up error in the user's language, and ends with exit code 0 once it is closed.
# A sound installer opens the wizard instead, with no box.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
stub=$QUIVER_WIN32_DIR/quiver-stub.exe
quiver=$QUIVER_NATIVE_DIR/quiver

mkdir -p "$work/library"
convert -size 32x32 xc:red "$work/library/red.ico"
if ! "$quiver" pack "$work/library" -o "$work/valid.exe" --stub "$stub" --title "Startup Test" \
  >"$work/pack.log" 2>&1; then
  fail "quiver pack: $(cat "$work/pack.log")"
  finish
fi

# The block is the last thing in the file; its zlib stream ends with the Adler-32 trailer.
python3 - "$stub" "$work/valid.exe" "$work" <<'PY'
import sys
stub, valid, work = sys.argv[1], sys.argv[2], sys.argv[3]
stub_bytes = open(stub, 'rb').read()
installer = open(valid, 'rb').read()
block = installer[len(stub_bytes):]
assert installer[:len(stub_bytes)] == stub_bytes and len(block) > 12
damaged = bytearray(installer)
damaged[-1] ^= 0x01
variants = {
    'no-block.exe': stub_bytes,
    'size-field-cut.exe': stub_bytes + block[:2],
    'block-cut.exe': stub_bytes + block[:len(block) // 2],
    'bad-adler.exe': bytes(damaged),
}
for name, data in variants.items():
    open(f'{work}/{name}', 'wb').write(data)
PY

# Texts as gui_driver's describe writes them: a line feed as \n.
declare -A startup_error=(
  [en_US.UTF-8]='Unable to initialize install.\nError reading Icon Library data. '
  [fr_FR.UTF-8]="Impossible d'initialiser la procédure d'installation.\\nErreur lors de l'extraction de la bibliothèque de icônes. "
  [ru_RU.UTF-8]='Невозможно инициализировать установку.\nОшибка чтения данных библиотеки значков. '
)

# Captions of the welcome page a sound installer opens.
declare -A welcome_caption=(
  [en_US.UTF-8]=' Startup Test - Installation'
  [fr_FR.UTF-8]=' Startup Test - Installation'
  [ru_RU.UTF-8]=' Startup Test - Установка'
)

# check_error_box LOCALE INSTALLER: the box is the program's only window; OK ends it with 0.
check_error_box() {
  local locale=$1 installer=$2
  drive "$locale" "$(basename "$installer") under $locale: one error box, exit code 0" <<EOF
start --exe "$(win_path "$installer")"
wait-window --class #32770 --caption Installation --timeout 20000
expect-text --id 65535 --escaped "${startup_error[$locale]}"
expect-windows --count 1
click --id 1
wait-exit --code 0 --timeout 20000
EOF
}

# check_wizard LOCALE INSTALLER: the wizard opens with no box beside it; Cancel ends it with 0.
check_wizard() {
  local locale=$1 installer=$2
  drive "$locale" "$(basename "$installer") under $locale opens the wizard, no box" <<EOF
start --exe "$(win_path "$installer")"
wait-window --caption "${welcome_caption[$locale]}" --timeout 20000
expect-windows --class #32770 --count 1
click --id 2
wait-exit --code 0 --timeout 20000
EOF
}

for locale in en_US.UTF-8 fr_FR.UTF-8 ru_RU.UTF-8; do
  for installer in no-block size-field-cut block-cut bad-adler; do
    check_error_box "$locale" "$work/$installer.exe"
  done
  check_wizard "$locale" "$work/valid.exe"
done

# The program reads itself through its ANSI file name: a Cyrillic name works in code page 1251.
cp "$work/valid.exe" "$work/Установка.exe"
check_wizard ru_RU.UTF-8 "$work/Установка.exe"
finish
