#!/usr/bin/env bash
# An installer whose package cannot be loaded shows one error box, captioned "Installation",
# with the start-up error in the user's language, and ends with exit code 0 once it is closed.
# A sound installer starts and ends without any box.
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

# Texts as gui_driver writes them: UTF-8, a line feed as \n.
declare -A startup_error=(
  [en_US.UTF-8]='Unable to initialize install.\nError reading Icon Library data. '
  [fr_FR.UTF-8]="Impossible d'initialiser la procédure d'installation.\\nErreur lors de l'extraction de la bibliothèque de icônes. "
  [ru_RU.UTF-8]='Невозможно инициализировать установку.\nОшибка чтения данных библиотеки значков. '
)

# check_error_box LOCALE INSTALLER
check_error_box() {
  local locale=$1 installer=$2 label failures_before=$failures
  label="$(basename "$installer") under $locale"
  local dump=$work/box-$label.txt windows=$work/windows-$label.txt
  dump=${dump// /_} windows=${windows// /_}
  start_program "$locale" "$work/run-${label// /_}.log" "$installer"
  local pid=$program_pid
  if ! gui_driver wait-window --class '#32770' --caption Installation --timeout 20000 --out "$(win_path "$dump")"; then
    fail "$label: no error box"
    wait_program "$pid" 1
    return
  fi
  gui_driver list-windows --out "$(win_path "$windows")"
  local caption text window_count
  caption=$(head -n 1 "$dump")
  text=$(grep '^control id=65535 ' "$dump")
  text=${text#* text=}
  window_count=$(grep -c '^window ' "$windows")
  [[ $caption == 'window class=#32770 enabled=1 caption=Installation' ]] || fail "$label: box heading '$caption'"
  [[ $text == "${startup_error[$locale]}" ]] || fail "$label: box text '$text'"
  ((window_count == 1)) || fail "$label: $window_count visible windows: $(cat "$windows")"
  gui_driver click --class '#32770' --caption Installation --id 1 || fail "$label: cannot click OK"
  wait_program "$pid" 20
  local status=$?
  ((status == 0)) || fail "$label: exit code $status after the box"
  ((failures == failures_before)) && pass "$label: one error box, exit code 0"
}

for locale in en_US.UTF-8 fr_FR.UTF-8 ru_RU.UTF-8; do
  for installer in no-block size-field-cut block-cut bad-adler; do
    check_error_box "$locale" "$work/$installer.exe"
  done
  run_program "$locale" "$work/valid-$locale.log" 20 "$work/valid.exe"
  status=$?
  if ((status == 0)); then pass "valid.exe under $locale: exit code 0, no box"; else fail "valid.exe under $locale: exit code $status"; fi
done

# The program reads itself through its ANSI file name: a Cyrillic name works in code page 1251.
cp "$work/valid.exe" "$work/Установка.exe"
run_program ru_RU.UTF-8 "$work/valid-cyrillic.log" 20 "$work/Установка.exe"
status=$?
if ((status == 0)); then pass "Установка.exe under ru_RU: exit code 0"; else fail "Установка.exe under ru_RU: exit code $status"; fi
finish
