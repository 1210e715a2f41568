#!/usr/bin/env bash
# Next and Back move through the pages the package's texts call for: the information page only
# when there is an information text, the agreement page only when there is an agreement text,
# skipped in both directions otherwise. A text whose only section is for another language counts
# as absent; a text of one line break counts as present. Cancel on any of these pages ends the
# program with exit code 0. Try Again on the error page leads back to the folder page.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

title="Wizard Test"
make_library || fail "cannot draw the icons"
printf 'Read me first.\n' >"$work/info.txt"
printf 'Terms of use.\n' >"$work/license.txt"
printf '\n' >"$work/line-break.txt"
printf '#iffrench\nLisez-moi.\n#endif\n' >"$work/french-only.txt"
info=(--info "$work/info.txt")
license=(--license "$work/license.txt")
pack_installer none "$work/library" --title "$title" || finish
pack_installer info "$work/library" --title "$title" "${info[@]}" || finish
pack_installer license "$work/library" --title "$title" "${license[@]}" || finish
pack_installer both "$work/library" --title "$title" "${info[@]}" "${license[@]}" || finish
pack_installer line-break "$work/library" --title "$title" --info "$work/line-break.txt" || finish
pack_installer french-info "$work/library" --title "$title" --info "$work/french-only.txt" || finish

# walk TAG INSTALLER PAGE [next|back|cancel PAGE...]: starts the installer under the language
# TAG's locale, expects PAGE, then each button and the page it leads to; "cancel" expects the
# program to end with code 0.
walk() {
  local tag=$1 installer=$2 page=$3
  shift 3
  local locale=${language[$tag:locale]}
  local name="$locale $installer: $page" steps button
  walk_in "$title" "$tag"
  steps=$(open_wizard "$(win_path "$work/$installer.exe")")
  while (($#)); do
    button=$1
    shift
    name+=" $button"
    case $button in
      cancel)
        steps+=$'\n'$(close_wizard)
        break
        ;;
      next)
        [[ $page == agreement ]] && steps+=$'\n'$(accept_agreement)
        steps+=$'\n'$(next_page "$1")
        ;;
      back) steps+=$'\n'$(back_page "$1") ;;
    esac
    page=$1
    shift
    name+=" $page"
  done
  walks=$((walks + 1))
  drive "$locale" "$name" "walk-$walks" <<<"$steps"
}
walks=0

walk en none welcome next folder back welcome next folder cancel
walk en info welcome next information next folder back information back welcome next information cancel
walk en license welcome next agreement next folder back agreement back welcome next agreement cancel
walk en both welcome next information next agreement next folder back agreement back information back welcome \
  next information next agreement cancel
walk en both welcome next information next agreement next folder cancel
walk en both welcome cancel
walk en line-break welcome next information next folder back information cancel
walk en french-info welcome next folder back welcome cancel
walk fr french-info welcome next information next folder back information back welcome cancel

# Try Again on the error page goes straight back to the folder page, which keeps the folder
# typed before; Back from there finds the agreement still accepted.
touch "$work/blocker"
blocked=$(win_path "$work/blocker/Icons")
walk_in "$title"
drive "${language[en:locale]}" "both: error page, Try Again, folder page, Back to the ticked agreement" <<EOF
$(open_wizard "$(win_path "$work/both.exe")")
$(walk_to information agreement folder)
$(install_into "$blocked" error)
$(back_page folder)
expect-text --id IDC_FOLDER_EDIT --text "$blocked"
$(back_page agreement)
expect-state --id IDC_AGREE_CHECK --checked 1
expect-state --id IDC_NEXT_BUTTON --enabled 1
$(close_wizard)
EOF
finish
