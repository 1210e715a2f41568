#!/usr/bin/env bash
# quiver pack of real icon files, then quiver info gives back every field; bad input fails cleanly.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons

printf 'Welcome\n#iffrench\nBienvenue à bord\n#endif\n#ifenglish\nHello\n#endif\n' > info.txt
printf 'Be nice.\n' > license.txt
"$quiver" pack icons -o Setup.exe --stub "$stub" --title "Bibliothèque" --subtitle "Sub" \
  --author "A. Painter" --website "https://example.org" --description "Théâtre €5" \
  --info info.txt --license license.txt > pack.log

"$quiver" info Setup.exe --json > info.json
"$quiver" info Setup.exe --json --language french > info-fr.json
"$quiver" info Setup.exe > info.txt.out
python3 - "$work" <<'PY' || fail "info --json does not give back the packed fields"
import json, os, sys
info = json.load(open("info.json"))
fr = json.load(open("info-fr.json"))
assert info["title"] == "Bibliothèque", info["title"]
assert info["subtitle"] == "Sub" and info["author"] == "A. Painter"
assert info["webSite"] == "https://example.org"
assert info["description"] == "Théâtre €5", info["description"]
assert info["informationText"] == "Welcome\r\n#iffrench\r\nBienvenue à bord\r\n#endif\r\n#ifenglish\r\nHello\r\n#endif\r\n"
assert info["agreementText"] == "Be nice.\r\n"
assert fr["informationText"] == "Welcome\r\nBienvenue à bord\r\n", fr["informationText"]
names = sorted(os.listdir("icons"), key=lambda n: n.encode())
assert [e["name"] + ".ico" for e in info["entries"]] == names, info["entries"]
sizes = [os.path.getsize("icons/" + n) for n in names]
assert [e["dataSize"] for e in info["entries"]] == sizes
assert info["totalSize"] == sum(sizes)
assert all(e["kind"] == "ico" and e["formatCount"] == 3 for e in info["entries"])
PY
grep -q "Bibliothèque" info.txt.out || fail "text output lacks the title"

# A file without a package: one line on stderr, exit 1.
expect_failure err.txt "$quiver" info "$stub"

# A file named .ico that is not an icon, and a title the code page cannot hold: the message names
# the file or the option and what is wrong; no output left behind.
mkdir bad && cp icons/*.ico bad/ && echo "not an icon" > bad/Broken.ico
refusals=(
  "bad|bad/Broken.ico: not an ICO file"
  "icons --title 图标|--title: line 1, column 1: '图' (U+56FE) is not in code page 1252"
)
for row in "${refusals[@]}"; do
  args=${row%%|*}
  # shellcheck disable=SC2086  # each case is its words
  expect_failure err.txt "$quiver" pack $args -o Bad.exe --stub "$stub"
  grep -qF -e "${row#*|}" err.txt || fail "pack $args: $(cat err.txt)"
  if [[ -e Bad.exe ]] || compgen -G 'Bad.exe.tmp-*' >/dev/null; then fail "pack $args left a file behind"; fi
done
finish
