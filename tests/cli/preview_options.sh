#!/usr/bin/env bash
# quiver preview: the sheet's size follows the entry count and --columns; bad options are usage
# errors (exit 2), a file without a package a failure (exit 1), and neither leaves a file.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons
"$quiver" pack icons -o Setup.exe --stub "$stub" >/dev/null
icons=(icons/*.ico)
count=${#icons[@]}

sheet_size() { identify -format '%w %h' "$1"; }
"$quiver" preview Setup.exe -o default.png
[[ $(sheet_size default.png) == "$((count * 67)) 88" ]] || fail "default sheet is $(sheet_size default.png)"
"$quiver" preview Setup.exe -o three.png --columns 3 --window-colour 00ff7F
rows=$(((count + 2) / 3))
[[ $(sheet_size three.png) == "201 $((rows * 88))" ]] || fail "three columns: $(sheet_size three.png)"
[[ $(convert three.png -format '%[pixel:p{200,0}]' info:) == "srgb(0,255,127)" ]] || fail "window colour"

usage_errors=(
  "Setup.exe"
  "Setup.exe -o x.png --columns 0"
  "Setup.exe -o x.png --columns 3x"
  "Setup.exe -o x.png --window-colour fff"
  "Setup.exe -o x.png --window-colour 12345G"
  "Setup.exe -o x.png --unknown"
)
for args in "${usage_errors[@]}"; do
  # shellcheck disable=SC2086  # each case is its words
  status_of "$quiver" preview $args 2>err.txt
  [[ $status -eq 2 ]] || fail "preview $args: exit $status"
done
expect_failure err.txt "$quiver" preview "$stub" -o x.png
[[ ! -e x.png ]] || fail "a failed preview left x.png"
finish
