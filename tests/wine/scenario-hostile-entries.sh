#!/usr/bin/env bash
# Entry-level damage through the real Windows program: a selection of the damaged installers
# that quiver's own tests read (images with impossible headers, ICO directories that lie, icns
# wrappers that lie about their preview, names with .. or reserved characters), their package
# block joined to the program under test. Each shows the welcome page, its damaged images as
# empty cells, and ends on the completion page with the files quiver install writes, or on the
# error page: never a crash (no Wine crash dialog, exit code 0), and nothing written outside the
# destination folder.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

if ! python3 "$root/tests/fixtures/make-bad-installers.py" "$work/fixtures" >"$work/fixtures.log" 2>&1; then
  fail "make-bad-installers.py: $(cat "$work/fixtures.log")"
  finish
fi

# NAME|EMPTY CELL (the index of a cell the welcome page must leave empty, or -)
selection=(
  "biHeight-negative|0"
  "biHeight-(-2^31)|0"
  "biWidth-2^31-1|0"
  "biHeight-2^31-1|0"
  "4096x4096x32-declared-1K-present|0"
  "image-block-cut-short|0"
  "image-offset-2^32-1|0"
  "16-bit-depth|0"
  "idCount-65535-with-one-record|-"
  "idCount-0|-"
  "icns-P-past-D-8|-"
  "icns-P-2^32-1|-"
  "icns-P-equals-D-8|-"
  "name-dotdot|-"
  "name-dotdot-deep|-"
  "name-slash-dotdot|-"
  "name-leading-backslash|-"
  "name-absolute-posix|-"
  "name-drive-colon|-"
  "name-stream-colon|-"
  "name-device-CON|-"
  "name-pipe|-"
  "name-trailing-dot|-"
)
# What quiver install does with each (its table): entries listed, install outcome, files written.
declare -A listed outcome written
while IFS=$'\t' read -r file _ entries install files _; do
  listed[${file%.exe}]=$entries outcome[${file%.exe}]=$install written[${file%.exe}]=$files
done <"$work/fixtures/cases.tsv"

# The fixtures follow a tiny program image; the program under test takes its place.
join_program() {
  python3 - "$root/tests/fixtures" "$QUIVER_WIN32_DIR/quiver-stub.exe" "$1" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import BLOCK_OFFSET
stub, fixture = open(sys.argv[2], "rb").read(), open(sys.argv[3], "rb").read()
open(sys.argv[4], "wb").write(stub + fixture[BLOCK_OFFSET:])
PY
}

documents=$(documents_dir)
# Every file and folder where a run could reach, but the run's own destination ($dest), the
# folders the installer makes to hold it, logs and the driver's files; in the shared /tmp only
# what the hostile names would make. A file beside the destination (a name with .. in it sends
# it one level up) counts as outside.
listing() {
  find "$work" "$HOME" "$documents" "$WINEPREFIX/drive_c" -xdev \
    \( -path "$dest" -o -path "$WINEPREFIX/drive_c/windows" -o -path "$WINEPREFIX/drive_c/users/*/Temp" \
    -o -path "$WINEPREFIX/drive_c/users/*/AppData" \) -prune -o -print 2>/dev/null |
    grep -vxF -e "$work/dest" -e "${dest%/*}" | grep -vE '\.(log|steps|pid|txt|bmp)$' | sort
  find /tmp -maxdepth 1 -name 'evil*' 2>/dev/null
}

walk_in Title
table_begin "damaged installers"
for row in "${selection[@]}"; do
  IFS='|' read -r name empty <<<"$row"
  if [[ -z ${outcome[$name]:-} ]]; then
    fail "$name: no such fixture"
    continue
  fi
  join_program "$work/fixtures/$name.exe" "$work/$name.exe" || { fail "$name: cannot join the program"; continue; }
  dest=$work/dest/$name/Icons
  if [[ ${outcome[$name]} == fail:* ]]; then last=error; else last=completion; fi
  empty_cell=
  [[ $empty == - ]] || empty_cell="expect-fill --rect $(cell_picture "$empty") --colour window"
  before=$(listing)
  page=${language[en:$last]%%!*}
  # Finish on the completion page has the shell open the folder; that window is closed when it
  # shows up, lest it cover the next run's pages. Whether it shows is the install scenarios'
  # check: here, with runs seconds apart, Wine's Explorer now and then shows none within 10 s.
  drive_clears=("$dest")
  drive en_US.UTF-8 "$name: welcome page of ${listed[$name]} entries, then the $page page, exit code 0" "$name" <<EOF
$(open_wizard "$(win_path "$work/$name.exe")")
expect-text --id IDC_ICON_COUNT --text ${listed[$name]}
$empty_cell
$(next_page folder)
$(install_into "$(win_path "$dest")" $last)
expect-windows --any-program 1 --caption-like "*Program Error*" --count 0
$(close_wizard)
$([[ $last == completion ]] && maybe_close_explorer Icons --timeout 10000)
EOF
  count=$(find "$dest" -type f 2>/dev/null | wc -l)
  expected=${written[$name]}
  if ((count == expected)); then
    pass "$name: $count file(s) written into the destination, as quiver install writes"
  else
    fail "$name: $count file(s) in the destination, quiver install writes ${written[$name]}: $(ls -A "$dest" 2>&1)"
  fi
  stray=$(comm -13 <(echo "$before") <(listing))
  if [[ -z $stray ]]; then
    pass "$name: nothing written outside the destination"
  else
    fail "$name: written outside the destination: $(head -n 5 <<<"$stray")"
  fi
done
table_end
finish
