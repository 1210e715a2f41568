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

# Page names as the walks below write them, and each page's caption, by language.
declare -A captions=(
  [en:welcome]="Installation"
  [en:information]="Important Information"
  [en:agreement]="User License Agreement"
  [en:folder]="Destination Folder"
  [fr:welcome]="Installation"
  [fr:information]="Information Importante"
  [fr:folder]="Dossier de destination"
)

# walk LOCALE INSTALLER PAGE [next|back|cancel PAGE...]: starts the installer, expects PAGE,
# then each button and the page it leads to; "cancel" expects the program to end with code 0.
walk() {
  local locale=$1 installer=$2 page=$3
  shift 3
  local language=${locale:0:2}
  local name="$locale $installer: $page" steps button
  steps="start --exe \"$(win_path "$work/$installer.exe")\"
wait-window --caption \" $title - ${captions[$language:$page]}\""
  while (($#)); do
    button=$1
    shift
    name+=" $button"
    case $button in
      cancel) steps+=$'\nclick --id 2\nwait-exit --code 0' ;;
      next)
        [[ $page == agreement ]] && steps+=$'\ntick --id 10012'
        steps+=$'\nclick --id 1'
        ;;
      back) steps+=$'\nclick --id 3' ;;
    esac
    [[ $button == cancel ]] && break
    page=$1
    shift
    name+=" $page"
    steps+=$'\n'"wait-window --caption \" $title - ${captions[$language:$page]}\""
  done
  walks=$((walks + 1))
  drive "$locale" "$name" "walk-$walks" <<<"$steps"
}
walks=0

en=en_US.UTF-8
walk $en none welcome next folder back welcome next folder cancel
walk $en info welcome next information next folder back information back welcome next information cancel
walk $en license welcome next agreement next folder back agreement back welcome next agreement cancel
walk $en both welcome next information next agreement next folder back agreement back information back welcome \
  next information next agreement cancel
walk $en both welcome next information next agreement next folder cancel
walk $en both welcome cancel
walk $en line-break welcome next information next folder back information cancel
walk $en french-info welcome next folder back welcome cancel
walk fr_FR.UTF-8 french-info welcome next information next folder back information back welcome cancel

# Try Again on the error page goes straight back to the folder page, which keeps the folder
# typed before; Back from there finds the agreement still accepted.
touch "$work/blocker"
blocked=$(win_path "$work/blocker/Icons")
drive $en "both: error page, Try Again, folder page, Back to the ticked agreement" <<EOF
start --exe "$(win_path "$work/both.exe")"
wait-window --caption " $title - Installation"
click --id 1
wait-window --caption " $title - Important Information"
click --id 1
wait-window --caption " $title - User License Agreement"
tick --id 10012
click --id 1
wait-window --caption " $title - Destination Folder"
type --id 10014 --text "$blocked"
click --id 1
wait-window --caption " $title - Error during Installation!"
click --id 3
wait-window --caption " $title - Destination Folder"
expect-text --id 10014 --text "$blocked"
click --id 3
wait-window --caption " $title - User License Agreement"
expect-state --id 10012 --checked 1
expect-state --id 1 --enabled 1
click --id 2
wait-exit --code 0
EOF
finish
