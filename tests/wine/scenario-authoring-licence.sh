#!/usr/bin/env bash
# One UTF-8 licence file with a section in every user-interface language: quiver pack stores
# each section in its language's code page (1252, 1251, 936, 1250), so that each language's
# agreement page shows its own section exactly, in its own script. Each page is saved as a
# screenshot.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

language_sections licence_sentence >"$work/license.txt"
pack_installer licence "$root/examples/sample/icons" --title "Desk Icons" --license "$work/license.txt" || finish

table_begin "languages"
for tag in "${language_tags[@]}"; do
  language_selected "$tag" || continue
  walk_in "Desk Icons" "$tag"
  locale=${language[$tag:locale]}
  drive "$locale" "agreement page under $locale shows its own section" "agreement-$tag" <<EOF
$(open_wizard "$(win_path "$work/licence.exe")")
$(next_page agreement)
expect-text --id IDC_PAGE_TEXT --escaped "${language[$tag:licence_sentence]}\\\\r\\\\n"
expect-state --id IDC_NEXT_BUTTON --enabled 0
capture --out "$(win_path "$work/authoring-licence-$tag.bmp")"
$(close_wizard)
EOF
done
table_end
save_screenshots
finish
