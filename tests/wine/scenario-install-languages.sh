#!/usr/bin/env bash
# A whole installation in each user-interface language, from a manifest with an icns entry and
# information and licence texts in many language sections: the About box shows the credits; the
# information and agreement pages show the common line and the user's own section only; Next on
# the agreement page waits for the tick; the folder page offers the documents folder, the
# localized "My Icons" and the title; a new nested folder typed in its place (in the user's
# script) is created; the copy page's bar ends at 99; Finish ends the program with exit code 0
# and has the shell open the folder (an Explorer window named after it appears). The files on
# disk are the entries byte for byte, the icns file without its preview; a second run into the
# same folder writes them again under counter names. The About box and the copy page are saved
# as screenshots in every language.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

title="Install Test"
bash "$root/tests/fixtures/make-icns.sh" "$work/icns" >"$work/fixtures.log" 2>&1 || fail "make-icns.sh: $(cat "$work/fixtures.log")"

# The information and licence texts: a line for every language, then a section in each.
common_info="$title 2.0, for every language"
common_licence="Licence of $title 2.0"
language_sections info_sentence "$common_info" >"$work/info.txt"
language_sections licence_sentence "$common_licence" >"$work/license.txt"

icons=$root/examples/sample/icons
cat >"$work/library.ini" <<EOF
[library]
title = $title
subtitle = Three icons and an Apple icon file
author = Quiver tests
website = https://example.org/install-test/
description = Installed in every language
info = info.txt
license = license.txt

[icons]
Computer = $icons/Computer.ico
Trash = icns/Trash.icns
Printer = $icons/Printer.ico
Game Pad = $icons/Game Pad.ico
EOF
pack_installer install "$work/library.ini" || finish
installer=$(win_path "$work/install.exe")

# The file each entry must be written as, and what it must hold.
sources=("Computer.ico|$icons/Computer.ico" "Trash.icns|$work/icns/Trash.icns" "Printer.ico|$icons/Printer.ico"
  "Game Pad.ico|$icons/Game Pad.ico")

# check_installed FOLDER [SUFFIX]: FOLDER holds each entry's file (its name with SUFFIX before the
# extension) byte for byte.
check_installed() {
  local folder=$1 suffix=${2:-} pair name source target ok=1
  for pair in "${sources[@]}"; do
    IFS='|' read -r name source <<<"$pair"
    target="$folder/${name%.*}$suffix.${name##*.}"
    if ! cmp -s "$target" "$source"; then
      fail "$target differs from $source (or is missing)"
      ok=0
    fi
  done
  ((ok)) && pass "$folder: every entry's file$suffix byte for byte"
}

user=$(id -un)
table_begin "languages"
for tag in "${language_tags[@]}"; do
  language_selected "$tag" || continue
  rm -f "$QUIVER_SCREENSHOT_DIR/install-$tag-about.png" "$QUIVER_SCREENSHOT_DIR/install-$tag-copy.png"
  walk_in "$title" "$tag"
  destination=$work/installed-$tag/Nested/${language[$tag:folder_name]}
  shot=$(win_path "$work/install-$tag")
  # The copy page pumps no messages while it works, so its bar is read from the screen. Four
  # entries move it to 25, 50, 75 and 100: 99 can only be the position it ends at.
  drive_clears=("$work/installed-$tag")
  drive "${language[$tag:locale]}" "$tag: whole installation into a new nested folder" "install-$tag" <<EOF
$(open_wizard "$installer")
$(open_about)
expect-text --id IDC_ABOUT_TITLE --text "$title"
expect-text --id IDC_PAGE_HEADING --text "Three icons and an Apple icon file"
expect-text --id IDC_ABOUT_AUTHOR --text "Quiver tests"
expect-text --id IDC_ABOUT_WEBSITE --text "https://example.org/install-test/"
expect-text --id IDC_ABOUT_DESCRIPTION --text "Installed in every language"
capture --out "$shot-about.bmp"
$(close_about)
$(next_page information)
expect-text --id IDC_PAGE_TEXT --escaped "$common_info\\\\r\\\\n${language[$tag:info_sentence]}\\\\r\\\\n"
$(next_page agreement)
expect-text --id IDC_PAGE_TEXT --escaped "$common_licence\\\\r\\\\n${language[$tag:licence_sentence]}\\\\r\\\\n"
expect-state --id IDC_NEXT_BUTTON --enabled 0
$(accept_agreement)
expect-state --id IDC_NEXT_BUTTON --enabled 1
$(next_page folder)
expect-text --id IDC_FOLDER_EDIT --text "C:\\\\users\\\\$user\\\\Documents\\\\${language[$tag:my_icons]}\\\\$title"
$(type_folder "$(win_path "$destination")")
$(next_page copy)
expect-bar --id IDC_COPY_PROGRESS --pos 99 --timeout 5000
capture --out "$shot-copy.bmp"
$(wait_page completion --timeout 20000)
$(finish_wizard "${language[$tag:folder_name]}")
EOF
  check_installed "$destination"
  count=$(find "$work/installed-$tag" -type f | wc -l)
  ((count == ${#sources[@]})) || fail "$tag: $count files installed, expected ${#sources[@]}"
done
table_end

# A second run into the first language's folder: every file again, under a counter name (once,
# in the first of the parts the runner may cut the languages into).
again=
for tag in "${language_tags[@]}"; do
  [[ ${QUIVER_LANGUAGE_SHARD:-0/1} == 0/* ]] || break
  language_selected "$tag" && again=$tag && break
done
if [[ -n $again ]]; then
  walk_in "$title" "$again"
  destination=$work/installed-$again/Nested/${language[$again:folder_name]}
  drive "${language[$again:locale]}" "$again: a second run into the same folder" "install-$again-again" <<EOF
$(open_wizard "$installer")
$(walk_to information agreement folder)
$(install_into "$(win_path "$destination")")
$(finish_wizard "${language[$again:folder_name]}")
EOF
  check_installed "$destination"
  check_installed "$destination" " (2)"
  count=$(find "$destination" -type f | wc -l)
  ((count == 2 * ${#sources[@]})) || fail "second run: $count files in the folder, expected $((2 * ${#sources[@]}))"
fi
save_screenshots
finish
