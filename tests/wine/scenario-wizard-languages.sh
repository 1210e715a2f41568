#!/usr/bin/env bash
# In every user-interface language the wizard opens its pages from that language's templates:
# walking welcome → information → agreement → folder and back again shows each page's caption
# (with the package title in it), heading and buttons in the user's language, and Cancel on the
# welcome page ends the program with exit code 0.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

title="Wizard Test"
make_library || fail "cannot draw the icons"
printf 'Read me first.\n' >"$work/info.txt"
printf 'Terms of use.\n' >"$work/license.txt"
pack_installer texts "$work/library" --title "$title" --info "$work/info.txt" --license "$work/license.txt" || finish
installer=$(win_path "$work/texts.exe")

# expect_texts ID=FIELD...: each control shows the language's text of that field (languages.sh).
expect_texts() {
  local pair
  for pair in "$@"; do
    step expect-text --id "${pair%%=*}" --text "${language[$walk_tag:${pair#*=}]}"
  done
}

# LOCALE|TAG: each language under its own locale, and the Croatian pages under Bosnian too.
mapfile -t runs < <(own_locale_rows)
runs+=("bs_BA.UTF-8@latin|hr")
table_begin "languages"
for run in "${runs[@]}"; do
  IFS='|' read -r locale tag <<<"$run"
  language_selected "$tag" || continue
  walk_in "$title" "$tag"
  drive "$locale" "pages-$locale" <<EOF
$(open_wizard "$installer")
$(expect_texts IDC_NEXT_BUTTON=install IDC_CANCEL_BUTTON=cancel)
$(next_page information)
$(expect_texts IDC_PAGE_HEADING=heading IDC_NEXT_BUTTON=next IDC_BACK_BUTTON=back IDC_CANCEL_BUTTON=cancel)
$(next_page agreement)
$(expect_texts IDC_PAGE_HEADING=agreement IDC_AGREE_CHECK=agree IDC_CANCEL_BUTTON=agreement_cancel)
$(accept_agreement)
$(next_page folder)
$(expect_texts IDC_PAGE_HEADING=folder IDC_BROWSE_BUTTON=browse IDC_BACK_BUTTON=folder_back)
$(back_page agreement)
$(back_page information)
$(back_page welcome)
$(close_wizard)
EOF
done
table_end
finish
