#!/usr/bin/env bash
# The web page in headless Chromium (tests/web/page-test.mjs), then what it downloaded against
# quiver pack's installers of the same folders: `quiver verify`, `quiver info --json` and
# `quiver install` compared, the packages byte for byte where no SVG is involved (the browser
# and librsvg draw SVG documents each their own way). A page-built installer goes through the
# wizard under Wine in the Wine suite's scenario web-page.
# usage: run-web-tests.sh PAGE.html QUIVER
set -uo pipefail
page=$(realpath "${1:?usage: run-web-tests.sh PAGE.html QUIVER}")
quiver=$(realpath "${2:?usage: run-web-tests.sh PAGE.html QUIVER}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
stub=$root/build/win32/quiver-stub.exe
work=$root/build/web-test
rm -rf "$work" && mkdir -p "$work/cli" "$work/page"
passed=0 failed=0
check() {  # check NAME COMMAND...: one case
  if "${@:2}"; then
    passed=$((passed + 1)); echo "ok   $1"
  else
    failed=$((failed + 1)); echo "FAIL $1"
  fi
}

bash "$here/make-library.sh" "$work/library" || exit 1
library=$work/library

# The texts page-test.mjs types into the fields, given to quiver pack as options and files.
printf 'Read me.\n#iffrench\nLisez-moi.\n#endif\n' >"$work/info.txt"
printf 'Free to use.\n' >"$work/license.txt"
texts=(--title "Web Test Icons" --subtitle "Volume 1" --author "Ada Artist" --website "https://example.org/icons"
       --description "Icons drawn for the test" --info "$work/info.txt" --license "$work/license.txt")

# What quiver pack says about each refused folder, after the file's path.
{
  printf '{'
  sep=
  for name in favicon cursor; do
    message=$("$quiver" pack "$library/$name" -o "$work/cli/$name.exe" --stub "$stub" 2>&1 >/dev/null | tail -1)
    message=${message#*.ico}
    printf '%s"%s": %s' "$sep" "$name" "$(python3 -c 'import json,sys; print(json.dumps(sys.argv[1]))' "$message")"
    sep=,
  done
  message=$("$quiver" pack "$library/plain" -o "$work/cli/title.exe" --stub "$stub" --title "Иконки" 2>&1 >/dev/null | tail -1)
  message=${message#*--title}
  printf ', "title": %s}\n' "$(python3 -c 'import json,sys; print(json.dumps(sys.argv[1]))' "$message")"
} >"$work/cli-messages.json"

QUIVER=$quiver node "$here/page-test.mjs" "$page" "$library" "$work/page" "$work/cli-messages.json" | tee "$work/page-test.log"
page_status=${PIPESTATUS[0]}

# info --json without what names the file or depends on the deflate: the rest must agree.
info_of() {
  "$quiver" info --json "$1" | python3 -c '
import json, sys
info = json.load(sys.stdin)
for key in ("file", "installerSize", "payloadSize", "ratio", "fileSize"):
    info.pop(key, None)
if len(sys.argv) > 1:
    for entry in info.get("entries", []):
        if entry["name"] in sys.argv[1].split(","):
            entry.pop("dataSize", None); entry.pop("installedSize", None)
    for key in ("packageSize", "installedSize", "totalSize"):
        info.pop(key, None)
print(json.dumps(info, indent=1, sort_keys=True))' "${@:2}"
}

for name in plain all manifest large; do
  built="$work/page/$name/Web Test Icons Setup.exe"
  options=("${texts[@]}")
  if [[ $name == manifest ]]; then
    built="$work/page/$name/Manifest Icons Setup.exe"
    options=()
  fi
  cli="$work/cli/$name/$(basename "$built")"  # the same name: the version details carry it
  mkdir -p "$work/cli/$name"
  [[ -f $built ]] || { check "$name: the page's installer was downloaded" false; continue; }
  "$quiver" pack "$library/$name" -o "$cli" --stub "$stub" -q "${options[@]}" || { check "$name: quiver pack" false; continue; }
  check "$name: quiver verify accepts the page's installer" "$quiver" verify "$built"
  # The entries drawn from SVG documents: their pixels are the browser's in one, librsvg's in the other.
  svgs=$(cd "$library/$name" && find . -maxdepth 1 -name '*.svg' -printf '%f\n' | sed 's/\.svg$//' | sort | paste -sd,)
  same=(--same-package)
  [[ -z $svgs ]] || same=()
  check "$name: the page's installer against quiver pack's (program image, package, payload)" python3 "$here/compare-installers.py" "$built" "$cli" "${same[@]}"
  check "$name: quiver info --json agrees" diff <(info_of "$built" ${svgs:+"$svgs"}) <(info_of "$cli" ${svgs:+"$svgs"})
  "$quiver" install "$built" "$work/page/$name-installed" >/dev/null
  "$quiver" install "$cli" "$work/cli/$name-installed" >/dev/null
  if [[ -z $svgs ]]; then
    check "$name: installs byte for byte as quiver pack's" diff -r "$work/page/$name-installed" "$work/cli/$name-installed"
  else
    check "$name: installs the same files" diff <(cd "$work/page/$name-installed" && ls) <(cd "$work/cli/$name-installed" && ls)
    drawn=()
    while IFS= read -r entry; do drawn+=(-x "$entry.ico"); done < <(tr , '\n' <<<"$svgs")
    check "$name: installs the same files but those drawn from SVG" \
      diff -r "${drawn[@]}" "$work/page/$name-installed" "$work/cli/$name-installed"
  fi
done

# The page's cases and these, in one count.
read -r page_passed page_failed < <(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$work/page-test.log")
passed=$((passed + ${page_passed:-0}))
failed=$((failed + ${page_failed:-1}))
echo "web-test: $passed passed, $failed failed"
((page_status == 0 && failed == 0))
