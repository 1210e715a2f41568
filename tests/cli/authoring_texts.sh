#!/usr/bin/env bash
# Texts in the right code page: one UTF-8 licence with sections in many languages is stored
# section by section in each one's code page (1252, 1251, 936, 1254, 950, 874, 1256, 1257, 1250),
# so that each language's installer shows its own section exactly, and Portugal's and Brazil's
# Portuguese each their own; credits and names use --codepage; a character a code page cannot hold is
# named with its file and line.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons
cat > license.txt <<'TEXT'
#iffrench
Licence : vous pouvez utiliser ces icônes librement, « sans garantie ».
#endif
#ifrussian
Лицензия: вы можете свободно использовать эти значки.
#endif
#ifchinese
许可协议：您可以自由使用这些图标。
#endif
#ifenglish
Licence: use these icons freely.
#endif
#ifturkish
Lisans: bu simgeleri özgürce kullanın.
#endif
#iftraditionalchinese
授權合約：您可以自由使用這些圖示。
#endif
#ifthai
สัญญาอนุญาต: ใช้ไอคอนเหล่านี้ได้อย่างอิสระ
#endif
#ifarabic
الترخيص: استخدم هذه الأيقونات بحرية.
#endif
#iflithuanian
Licencija: naudokite šias piktogramas laisvai.
#endif
#ifromanian
Licență: folosiți aceste pictograme în mod liber, fără nicio garanție.
#endif
#ifportuguese
Licença: use estes ícones à vontade.
#endif
#ifeuropeanportuguese
Licença: utilize estes ícones livremente.
#endif
TEXT
printf 'Café for everyone\n#ifrussian\nДобро пожаловать\n#endif\n' > info.txt
"$quiver" pack icons -o Setup.exe --title "Bureau" --license license.txt --info info.txt > pack.log 2> pack.err
[[ ! -s pack.err ]] || fail "non-ASCII text beside other code pages is no cause for a warning: $(cat pack.err)"

for language in french russian chinese english german turkish traditionalchinese thai arabic lithuanian romanian \
  portuguese europeanportuguese; do
  "$quiver" info Setup.exe --json --language $language > "info-$language.json"
done
"$quiver" info Setup.exe --json > info.json
python3 - <<'PY' || fail "a section does not read back in its language's code page"
import json
source = open("license.txt", encoding="utf-8").read()
info = json.load(open("info.json"))
# Romanian is stored in 1250, which writes ș and ț with a cedilla.
stored = source.translate(str.maketrans("șțȘȚ", "şţŞŢ"))
assert info["agreementText"] == stored.replace("\n", "\r\n"), repr(info["agreementText"])
expected = {
    "french": "Licence : vous pouvez utiliser ces icônes librement, « sans garantie ».\r\n",
    "russian": "Лицензия: вы можете свободно использовать эти значки.\r\n",
    "chinese": "许可协议：您可以自由使用这些图标。\r\n",
    "english": "Licence: use these icons freely.\r\n",
    "german": "",
    "turkish": "Lisans: bu simgeleri özgürce kullanın.\r\n",
    "traditionalchinese": "授權合約：您可以自由使用這些圖示。\r\n",
    "thai": "สัญญาอนุญาต: ใช้ไอคอนเหล่านี้ได้อย่างอิสระ\r\n",
    "arabic": "الترخيص: استخدم هذه الأيقونات بحرية.\r\n",
    "lithuanian": "Licencija: naudokite šias piktogramas laisvai.\r\n",
    "romanian": "Licenţă: folosiţi aceste pictograme în mod liber, fără nicio garanţie.\r\n",
    "portuguese": "Licença: use estes ícones à vontade.\r\n",
    "europeanportuguese": "Licença: utilize estes ícones livremente.\r\n",
}
for language, text in expected.items():
    shown = json.load(open(f"info-{language}.json"))["agreementText"]
    assert shown == text, (language, shown)
# Outside sections is read in 1252 and the Russian section in 1251, as the installer reads them.
assert json.load(open("info-russian.json"))["informationText"] == "Café for everyone\r\nДобро пожаловать\r\n"
PY

# The stored bytes themselves: the Russian section is CP1251, the Chinese one CP936.
"$quiver" info Setup.exe --language russian | grep -q "Лицензия: вы можете" || fail "text output, russian"
"$quiver" info Setup.exe | grep -q "许可协议" || fail "text output without a language"

# --codepage: credits, names and the text outside sections in another code page.
mkdir cyrillic && cp icons/Computer.ico "cyrillic/Компьютер.ico"
"$quiver" pack cyrillic -o Ru.exe --codepage 1251 --title "Значки" --author "Художник" -q
"$quiver" info Ru.exe --codepage 1251 --json > ru.json
python3 - <<'PY' || fail "--codepage 1251 does not carry Cyrillic credits and names"
import json
info = json.load(open("ru.json"))
assert info["title"] == "Значки" and info["author"] == "Художник", info
assert info["entries"][0]["name"] == "Компьютер", info["entries"]
PY
expect_failure err.txt "$quiver" pack cyrillic -o Ru.exe
grep -q "the name 'Компьютер' does not convert" err.txt || fail "a Cyrillic name under 1252: $(cat err.txt)"

# A character its section cannot hold: file, line, column, character and section.
printf '#iffrench\nBonjour\nПривет\n#endif\n' > wrong.txt
expect_failure err.txt "$quiver" pack icons -o Bad.exe --license wrong.txt
grep -qF "quiver pack: wrong.txt: line 3, column 1: 'П' (U+041F) is not in code page 1252 (the french section)" err.txt ||
  fail "wrong section: $(cat err.txt)"
printf 'ok\n\xff\n' > invalid.txt
expect_failure err.txt "$quiver" pack icons -o Bad.exe --info invalid.txt
grep -qF "invalid.txt: invalid UTF-8 at line 2, column 1: byte 0xFF" err.txt || fail "invalid UTF-8: $(cat err.txt)"
[[ ! -e Bad.exe ]] || fail "a failed pack left Bad.exe"
finish
