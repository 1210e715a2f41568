#!/usr/bin/env bash
# One run of pack says everything it found, however it is asked: --json lists the same warnings
# as the text output; a refused product version or installer icon is
# reported with the refused entries and texts, each line once, then the count of refused files.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons
make_test_stub stand-in.exe
mkdir mixed && cp icons/Computer.ico icons/Printer.ico mixed/
printf 'a cursor\n' >mixed/Pointer.cur  # left out of a folder, with a warning
python3 - mixed/Printer.ico <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[2] = 2  # a cursor named .ico: refused
open(sys.argv[1], "wb").write(bytes(data))
PY
mkdir good && cp icons/Computer.ico good/ && printf 'a cursor\n' >good/Pointer.cur

# Text and JSON: the same warnings.
"$quiver" pack good -o Text.exe --stub stand-in.exe >text.out 2>text.err || fail "pack: $(cat text.err)"
"$quiver" pack good -o Json.exe --stub stand-in.exe --json >json.out 2>json.err || fail "pack --json: $(cat json.err)"
sed -n 's/^quiver pack: warning: //p' text.err >text-warnings.txt
python3 -c 'import json, sys; print("\n".join(json.load(open(sys.argv[1]))["warnings"]))' json.out >json-warnings.txt
grep -q 'Pointer.cur: a cursor' text-warnings.txt || note_failure "no item warning in text: $(cat text.err)"
diff -u text-warnings.txt json-warnings.txt >warnings.diff || note_failure "--json warns otherwise: $(cat warnings.diff)"

# Refusals of every step in one run, in the order the steps run (texts, installer details,
# entries), after the warnings.
# refused NAME LIBRARY OPTION...: the refusals must begin as the lines on stdin, one each, in order.
refused() {
  local name=$1 library=$2 line=0 refusal
  shift 2
  mapfile -t expected
  status_of "$quiver" pack "$library" -o Bad.exe --stub stand-in.exe "$@" >/dev/null 2>bad.err
  [[ $status -eq 1 ]] || note_failure "$name: exit $status"
  [[ ! -e Bad.exe ]] || note_failure "$name: an installer was written"
  grep -v '^quiver pack: warning: ' bad.err >refusals.txt || true
  [[ $(wc -l <refusals.txt) -eq ${#expected[@]} ]] || note_failure "$name: $(cat refusals.txt)"
  while IFS= read -r refusal; do
    [[ $refusal == "${expected[line]}"* ]] || note_failure "$name: line $((line + 1)) is '$refusal', not '${expected[line]}'"
    line=$((line + 1))
  done <refusals.txt
}
version="quiver pack: --product-version 'one' is not X.Y, X.Y.Z or X.Y.Z.W"
cursor="quiver pack: mixed/Printer.ico: a cursor (an ICO directory of type 2), not an icon file"
refused "the details and an entry" mixed --product-version one <<LINES
$version
$cursor
LINES
refused "the details alone, the entries good" good --product-version one <<<"$version"
refused "the icon file and an entry" mixed --installer-icon missing.ico <<LINES
quiver pack: missing.ico
$cursor
LINES
refused "a text, the details and an entry" mixed --title "Иконки" --product-version one <<LINES
quiver pack: --title: 
$version
$cursor
LINES
finish
