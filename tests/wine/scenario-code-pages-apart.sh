#!/usr/bin/env bash
# The user's language and the system's code page for programs that are not Unicode set apart, as
# Wine reads them (LC_MESSAGES and LC_CTYPE): a Japanese and a Russian user of a system whose code
# page is 1252, a common setup. The installer selects their language; its captions, labels and
# buttons read back exactly in their script (no question marks), the information and agreement
# pages show their sections, the default folder is the documents folder, the localized "My Icons"
# and the title, and installing into it makes that folder, whose name code page 1252 cannot hold.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

title="Apart"
language_sections info_sentence "$title 1.0" >"$work/info.txt"
language_sections licence_sentence "$title 1.0" >"$work/license.txt"
make_library || fail "cannot draw the icons"
pack_installer apart "$work/library" --title "$title" --info "$work/info.txt" --license "$work/license.txt" || finish
installer=$(win_path "$work/apart.exe")
user=$(id -un)

table_begin "Japanese and Russian" ja ru
for tag in "${table_languages[@]}"; do
  language_selected "$tag" || continue
  apart=en_US.UTF-8/${language[$tag:locale]}
  log=$work/selection-$tag.log
  if run_program "$apart" "$log" 30 "$QUIVER_WIN32_DIR/localized_strings_test.exe" --expect-language \
    "${language[$tag:number]}" && grep -q "ANSI code page 1252" "$log"; then
    pass "$tag: language ${language[$tag:number]} selected with the ANSI code page 1252"
  else
    fail "$tag: not language ${language[$tag:number]} with code page 1252: $(tr -d '\r' <"$log" | tr '\n' ' ')"
  fi

  walk_in "$title" "$tag"
  folder=${language[$tag:my_icons]}
  rm -rf "$(documents_dir)/${folder:?}"
  drive "$apart" "$tag apart from code page 1252: the whole wizard into the default folder" "apart-$tag" <<EOF2
$(open_wizard "$installer")
expect-text --id IDC_NEXT_BUTTON --text "${language[$tag:install]}"
capture --out "$(win_path "$work/apart-$tag-welcome.bmp")"
$(next_page information)
expect-text --id IDC_PAGE_TEXT --escaped "$title 1.0\\\\r\\\\n${language[$tag:info_sentence]}\\\\r\\\\n"
expect-text --id IDC_BACK_BUTTON --text "${language[$tag:back]}"
$(next_page agreement)
expect-text --id IDC_PAGE_TEXT --escaped "$title 1.0\\\\r\\\\n${language[$tag:licence_sentence]}\\\\r\\\\n"
expect-text --id IDC_AGREE_CHECK --text "${language[$tag:agree]}"
$(accept_agreement)
$(next_page folder)
expect-text --id IDC_FOLDER_EDIT --text "C:\\\\users\\\\$user\\\\Documents\\\\$folder\\\\$title"
$(next_page completion --timeout 20000)
$(finish_wizard "$title")
EOF2
  count=$(find "$(documents_dir)/$folder/$title" -name '*.ico' 2>/dev/null | wc -l)
  if ((count == 2)); then
    pass "$tag: both icons installed in Documents/$folder/$title"
  else
    fail "$tag: $count icons in Documents/$folder/$title, expected 2"
  fi
  rm -rf "$(documents_dir)/${folder:?}"
done
table_end
save_screenshots
finish
