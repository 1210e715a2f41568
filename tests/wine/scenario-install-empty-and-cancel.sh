#!/usr/bin/env bash
# A library without entries installs nothing and completes: the welcome page counts 0 icons of
# 0 KB, the copy page's bar still ends at 99, the typed folder is created and stays empty.
# Cancel on each page that has it (welcome, information, agreement, folder with a new folder
# typed, error) ends the program with exit code 0 and leaves nothing on disk: neither the typed
# folder nor the default one is created. A typed folder too long for Windows leads to the error
# page with nothing created, and the folder page shows it whole again.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

# quiver pack refuses a library without icon files: the package is built byte by byte.
if ! python3 - "$root/tests/fixtures" "$QUIVER_WIN32_DIR/quiver-stub.exe" "$work/empty.exe" <<'PY'; then
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import block, package, text_field
stub = open(sys.argv[2], "rb").read()
texts = {0: text_field(b"Empty Library"), 1: text_field(b"Nothing inside"), 3: text_field(b"")}
open(sys.argv[3], "wb").write(stub + block(package(texts=texts, records=[])))
PY
  fail "cannot build the empty installer"
  finish
fi

empty=$work/empty/Made/Here
walk_in "Empty Library"
drive_clears=("$work/empty")
drive en_US.UTF-8 "empty library: welcome page, folder page, copy page, completion" empty <<EOF
$(open_wizard "$(win_path "$work/empty.exe")")
expect-text --id IDC_ICON_COUNT --text 0
expect-text --id IDC_TOTAL_SIZE --text "0 KB"
$(next_page folder)
$(type_folder "$(win_path "$empty")")
$(next_page copy)
expect-bar --id IDC_COPY_PROGRESS --pos 99 --timeout 5000
$(wait_page completion --timeout 20000)
expect-state --id IDC_VISIT_WEBSITE --visible 0
$(finish_wizard Here)
EOF
if [[ -d $empty ]] && [[ -z $(ls -A "$empty") ]]; then
  pass "the empty library's folder is created, with nothing in it"
else
  fail "the empty library's folder is missing or not empty"
fi

# A folder longer than Windows creates is refused as typed, never cut to a shorter one: the error
# page, nothing made of it, and Try Again shows the whole of it again.
long=$work/long/$(printf 'a%.0s' {1..300})
drive en_US.UTF-8 "a typed folder of over 300 characters: the error page, nothing created, kept whole" long <<EOF
$(open_wizard "$(win_path "$work/empty.exe")")
$(next_page folder)
$(install_into "$(win_path "$long")" error)
$(back_page folder)
expect-text --id IDC_FOLDER_EDIT --text "$(win_path "$long")"
$(close_wizard)
EOF
if [[ -e $work/long ]]; then
  fail "the over-long folder was cut and made: $(find "$work/long" | head -n 3)"
else
  pass "nothing of the over-long folder was made"
fi

title="Cancel Test"
make_library || fail "cannot draw the icons"
printf 'Read me first.\n' >"$work/info.txt"
printf 'Terms of use.\n' >"$work/license.txt"
pack_installer cancel "$work/library" --title "$title" --info "$work/info.txt" --license "$work/license.txt" || finish
touch "$work/blocker"
# The default folder would be made under the documents folder, which Wine links to $HOME.
documents=$(documents_dir)

# The steps that lead from the start to each page.
walk_in "$title"
declare -A lead_to
lead_to[welcome]=$(open_wizard "$(win_path "$work/cancel.exe")")
lead_to[information]=${lead_to[welcome]}$'\n'$(next_page information)
lead_to[agreement]=${lead_to[information]}$'\n'$(next_page agreement)
lead_to[folder]=${lead_to[agreement]}$'\n'$(accept_agreement)$'\n'$(next_page folder)
lead_to[error]=${lead_to[folder]}$'\n'$(install_into "$(win_path "$work/blocker/New Folder")" error)
lead_to[folder]+=$'\n'$(type_folder "$(win_path "$work/typed/New Folder")")

default_folder="$documents/${language[en:my_icons]}/$title"
listing() {
  find "$work" -path "$work/*.log" -prune -o -path "$work/*.steps" -prune -o -path "$work/*.pid" -prune -o -print | sort
  [[ -e $default_folder ]] && echo "$default_folder"
}
for page in welcome information agreement folder error; do
  before=$(listing)
  drive en_US.UTF-8 "Cancel on the $page page ends the program with exit code 0" "cancel-$page" <<EOF
${lead_to[$page]}
$(close_wizard)
EOF
  after=$(listing)
  if [[ $before == "$after" ]]; then
    pass "Cancel on the $page page leaves nothing on disk"
  else
    fail "Cancel on the $page page changed the disk: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | head -n 5)"
  fi
done
[[ -f $work/blocker ]] || fail "the file in the way of the destination is gone"
finish
