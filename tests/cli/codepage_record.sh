#!/usr/bin/env bash
# The code page an installer was packed with travels in it: quiver pack records it after the
# title, and info, install, preview and verify read names and credits with it, with no
# --codepage given again; install writes the names as UTF-8. --codepage overrides the record,
# and an installer whose words after the title hold zeros or anything else reads as 1252.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons

# CODE PAGE|TITLE|NAMES (the 932 names keep clear of the lead bytes whose trail byte is 0x5C)
libraries=(
  "936|世界图标|空闲 鮟鱇"
  "1251|Значки|Корзина Принтер"
  "1250|Ikony Čeština|Koš Tiskárna Žluťoučký"
  "932|アイコン|ごみ箱 デスク"
  "1252|Bibliothèque|Café Über"
)
for library in "${libraries[@]}"; do
  IFS='|' read -r cp title words <<<"$library"
  read -r -a names <<<"$words"
  mkdir "lib-$cp"
  for name in "${names[@]}"; do cp icons/Computer.ico "lib-$cp/$name.ico"; done
  "$quiver" pack "lib-$cp" -o "Setup-$cp.exe" --codepage "$cp" --title "$title" --author "$title" -q
  "$quiver" info "Setup-$cp.exe" --json > "info-$cp.json"
  python3 - "$cp" "$title" "${names[@]}" <<'PY' || fail "info of the $cp installer does not read its record"
import json, sys
cp, title, names = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
info = json.load(open(f"info-{cp}.json"))
assert info["codePage"] == cp and info["codePageOrigin"] == "recorded", (info["codePage"], info["codePageOrigin"])
assert info["title"] == title and info["author"] == title, info["title"]
assert sorted(e["name"] for e in info["entries"]) == sorted(names), info["entries"]
PY
  "$quiver" info "Setup-$cp.exe" | grep -qx "Code page:   $cp (recorded)" || fail "info text: no code page line for $cp"
  "$quiver" verify "Setup-$cp.exe" > verify.log 2>&1 || fail "verify $cp: $(cat verify.log)"
  grep -q "ok: .* code page $cp (recorded)" verify.log || fail "verify $cp: $(cat verify.log)"

  "$quiver" install "Setup-$cp.exe" "out-$cp" > /dev/null
  for name in "${names[@]}"; do
    cmp -s "icons/Computer.ico" "out-$cp/$name.ico" || fail "install $cp: '$name.ico' missing or different: $(ls "out-$cp")"
  done
  [[ $(find "out-$cp" -type f | wc -l) -eq ${#names[@]} ]] || fail "install $cp: $(ls "out-$cp")"

  # The sheet draws names read in the recorded code page: the same as with the option given.
  "$quiver" preview "Setup-$cp.exe" -o "recorded-$cp.png"
  "$quiver" preview "Setup-$cp.exe" -o "option-$cp.png" --codepage "$cp"
  cmp -s "recorded-$cp.png" "option-$cp.png" || fail "preview $cp: the record and --codepage $cp draw differently"
done

# --codepage wins over the record: the 936 names read as 1252 are what install used to write.
"$quiver" info Setup-936.exe --codepage 1252 --json > override.json
python3 - <<'PY' || fail "--codepage 1252 does not override the record"
import json
info = json.load(open("override.json"))
assert info["codePageOrigin"] == "--codepage" and info["codePage"] == 1252
assert "¿ÕÏÐ" in [e["name"] for e in info["entries"]], info["entries"]
PY
"$quiver" install Setup-936.exe out-override --codepage 1252 > /dev/null
[[ -f "out-override/¿ÕÏÐ.ico" ]] || fail "install --codepage 1252: $(ls out-override)"
"$quiver" preview Setup-1251.exe -o override-1251.png --codepage 1252
! cmp -s recorded-1251.png override-1251.png || fail "preview --codepage 1252 draws the 1251 names as recorded"
"$quiver" verify Setup-1251.exe --codepage 1251 | grep -q "code page 1251 (--codepage)" || fail "verify --codepage"

# A double-byte name whose trail byte is '\' in its code page: refused, naming the character.
mkdir sjis && cp icons/Computer.ico "sjis/ソフト.ico"
expect_failure err.txt "$quiver" pack sjis -o Sjis.exe --codepage 932
grep -qF "the name 'ソフト' holds 'ソ' (83 5C in code page 932), which the installer takes for a reserved character" err.txt ||
  fail "a 932 name with a 0x5C trail byte: $(cat err.txt)"

# Installers whose three words hold no record: zeros, stray values, a damaged record.
python3 - "$fixtures" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from package_bytes import bitmap_block, code_page_words, entry_record, ico_file, installer, package, text_field
ico = ico_file([bitmap_block(16, 8)])
records = [entry_record(b"Caf\xe9", ico), entry_record("Корзина".encode("cp1251"), ico)]
texts = {0: text_field("Значки".encode("cp1251"))}
for name, words in (("zeros", bytes(12)), ("junk", b"\x12\x34\x56\x78" * 3),
                    ("damaged", code_page_words(1251)[:8] + bytes(4))):
    open(f"{name}.exe", "wb").write(installer(package(texts=texts, records=records, total_size=2 * len(ico), words=words)))
PY
for name in zeros junk damaged; do
  "$quiver" info "$name.exe" --json > "$name.json" 2> "$name.err"
  "$quiver" info "$name.exe" --json --codepage 1251 > "$name-1251.json"
  python3 - "$name" <<'PY' || fail "$name: the words after the title do not read as 1252"
import json, sys
name = sys.argv[1]
plain, cyrillic = json.load(open(f"{name}.json")), json.load(open(f"{name}-1251.json"))
assert plain["codePage"] == 1252 and plain["codePageOrigin"] == "default", plain["codePage"]
assert [e["name"] for e in plain["entries"]] == ["Café", "Êîðçèíà"], plain["entries"]
assert plain["title"] == "Çíà÷êè", plain["title"]
assert [e["name"] for e in cyrillic["entries"]] == ["Cafй", "Корзина"] and cyrillic["title"] == "Значки"
PY
  if [[ $name == damaged ]]; then
    grep -q "warning: the code-page record after the title is damaged" damaged.err || fail "damaged: $(cat damaged.err)"
  else
    [[ ! -s $name.err ]] || fail "$name: $(cat "$name.err")"
  fi
done
"$quiver" install zeros.exe out-zeros --codepage 1251 > /dev/null
[[ -f out-zeros/Корзина.ico && -f out-zeros/Cafй.ico ]] || fail "install --codepage 1251: $(ls out-zeros)"
"$quiver" install zeros.exe out-zeros-1252 > /dev/null
[[ -f out-zeros-1252/Café.ico ]] || fail "install without a record: $(ls out-zeros-1252)"
finish
