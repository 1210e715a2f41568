#!/usr/bin/env bash
# A whole installation in each user-interface language, from a manifest with an icns entry and
# information and licence texts in many language sections: the About box shows the credits; the
# information and agreement pages show the common line and the user's own section only; Next on
# the agreement page waits for the tick; the folder page offers the documents folder, the
# localized "My Icons" and the title; a new nested folder typed in its place (in the user's
# script) is created; the copy page's bar ends at 99; Finish ends the program with exit code 0
# and has the shell open the folder (an Explorer window named after it appears). The files on
# disk are the entries byte for byte, the icns file without its preview; a second run into the
# same folder writes them again under counter names. The About box and the copy page are saved
# as screenshots in every language.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

root=$(cd "$(dirname "$0")/../.." && pwd)
title="Install Test"
bash "$root/tests/fixtures/make-icns.sh" "$work/icns" >"$work/fixtures.log" 2>&1 || fail "make-icns.sh: $(cat "$work/fixtures.log")"

# tag|locale|welcome|information|agreement|folder|copy|completion (captions)|About caption|
# My Icons|information section|licence section|the typed folder's last name
languages=(
  "en|en_US.UTF-8|Installation|Important Information|User License Agreement|Destination Folder|Installing Icons|Installation Completed|About|My Icons|Three icons for your desk, made for the installer's tests.|Use them freely and keep this notice.|Icons"
  "fr|fr_FR.UTF-8|Installation|Information Importante|Licence d'utilisation|Dossier de destination|Installation en cours|Installation Terminée|A propos de la bibliothèque de icônes|Mes Icônes|Trois icônes pour votre bureau, faites pour les tests de l'installateur.|Utilisez-les librement et gardez cet avis à côté d'elles.|Icônes"
  "de|de_DE.UTF-8|Installation|wichtige Information|Benutzer-Lizenzvereinbarung|Zielordner|Icons installieren|Installation abgeschlossen|Über|Eigene Icons|Drei Icons für Ihren Schreibtisch, für die Tests des Installers gemacht.|Frei verwendbar, solange dieser Hinweis bei ihnen bleibt: Grüße.|Symbole"
  "nl|nl_NL.UTF-8|Installatie|Belangrijke Informatie|Gebruikers Licentie Overeenkomst|Bestemmings Map|Installatie van de Ikonen|Installatie Klaar|Info|Mijn Ikoon|Drie ikonen voor uw bureau, gemaakt voor de tests van het installatieprogramma.|Vrij te gebruiken, zolang deze melding erbij blijft; geen garantie.|Ikonen"
  "ru|ru_RU.UTF-8|Установка|Важная информация|Лицензионное соглашение|Папка назначения|Установка значков|Установка завершена|О программе|Мои значки|Три значка для вашего рабочего стола, сделанные для проверки установщика.|Используйте их свободно и сохраняйте это уведомление.|Значки"
  "zh|zh_CN.UTF-8|安装|重要信息|用户许可协议|目标文件夹|正在安装图标|安装完成|关于|我的图标|三个桌面图标, 为安装程序的测试而制作.|可以自由使用, 但须保留本声明.|图标"
  "sr|sr_RS.UTF-8@latin|Instalacija|Vazne informacije|Ugovor o koriscenju|Krajnja fascikla|Instaliram ikone|Instalacija zavrsena|O|Moje Ikone|Tri ikone za vašu radnu površinu, napravljene za proveru instalera.|Koristite ih slobodno i čuvajte ovo obaveštenje.|Ikone"
)
declare -A words=([en]=english [fr]=french [de]=german [nl]=dutch [ru]=russian [zh]=chinese [sr]=serbian)

common_info="$title 2.0, for every language"
common_licence="Licence of $title 2.0"
{
  echo "$common_info"
  for language in "${languages[@]}"; do
    IFS='|' read -r tag _ _ _ _ _ _ _ _ _ info _ _ <<<"$language"
    printf '#if%s\n%s\n#endif\n' "${words[$tag]}" "$info"
  done
} >"$work/info.txt"
{
  echo "$common_licence"
  for language in "${languages[@]}"; do
    IFS='|' read -r tag _ _ _ _ _ _ _ _ _ _ licence _ <<<"$language"
    printf '#if%s\n%s\n#endif\n' "${words[$tag]}" "$licence"
  done
} >"$work/license.txt"

icons=$root/examples/sample/icons
cat >"$work/library.ini" <<EOF
[library]
title = $title
subtitle = Three icons and an Apple icon file
author = Quiver tests
website = https://example.org/install-test/
description = Installed in every language
info = info.txt
license = license.txt

[icons]
Computer = $icons/Computer.ico
Trash = icns/Trash.icns
Printer = $icons/Printer.ico
Game Pad = $icons/Game Pad.ico
EOF
pack_installer install "$work/library.ini" || finish
installer=$(win_path "$work/install.exe")

# The file each entry must be written as, and what it must hold.
sources=("Computer.ico|$icons/Computer.ico" "Trash.icns|$work/icns/Trash.icns" "Printer.ico|$icons/Printer.ico"
  "Game Pad.ico|$icons/Game Pad.ico")

# check_installed FOLDER [SUFFIX]: FOLDER holds each entry's file (its name with SUFFIX before the
# extension) byte for byte.
check_installed() {
  local folder=$1 suffix=${2:-} pair name source target ok=1
  for pair in "${sources[@]}"; do
    IFS='|' read -r name source <<<"$pair"
    target="$folder/${name%.*}$suffix.${name##*.}"
    if ! cmp -s "$target" "$source"; then
      fail "$target differs from $source (or is missing)"
      ok=0
    fi
  done
  ((ok)) && pass "$folder: every entry's file$suffix byte for byte"
}

rm -f "$QUIVER_SCREENSHOT_DIR"/install-*-about.png "$QUIVER_SCREENSHOT_DIR"/install-*-copy.png
user=$(id -un)
for language in "${languages[@]}"; do
  IFS='|' read -r tag locale welcome information agreement folder copy completion about my_icons info licence \
    leaf <<<"$language"
  language_selected "$tag" || continue
  destination=$work/installed-$tag/Nested/$leaf
  shot=$(win_path "$work/install-$tag")
  # The copy page pumps no messages while it works, so its bar is read from the screen. Four
  # entries move it to 25, 50, 75 and 100: 99 can only be the position it ends at.
  drive "$locale" "$tag: whole installation into a new nested folder" "install-$tag" <<EOF
start --exe "$installer"
wait-window --caption " $title - $welcome"
click --id 10029
wait-window --caption "$about"
expect-text --id 10006 --text "$title"
expect-text --id 10013 --text "Three icons and an Apple icon file"
expect-text --id 10031 --text "Quiver tests"
expect-text --id 10030 --text "https://example.org/install-test/"
expect-text --id 10032 --text "Installed in every language"
capture --out "$shot-about.bmp"
click --id 2
wait-gone
wait-window --caption " $title - $welcome"
click --id 1
wait-window --caption " $title - $information"
expect-text --id 10010 --escaped "$common_info\\\\r\\\\n$info\\\\r\\\\n"
click --id 1
wait-window --caption " $title - $agreement"
expect-text --id 10010 --escaped "$common_licence\\\\r\\\\n$licence\\\\r\\\\n"
expect-state --id 1 --enabled 0
tick --id 10012
expect-state --id 1 --enabled 1
click --id 1
wait-window --caption " $title - $folder"
expect-text --id 10014 --text "C:\\\\users\\\\$user\\\\Documents\\\\$my_icons\\\\$title"
type --id 10014 --text "$(win_path "$destination")"
click --id 1
wait-window --caption " $title - $copy"
expect-bar --id 10016 --pos 99 --timeout 5000
capture --out "$shot-copy.bmp"
wait-window --caption " $title - $completion" --timeout 20000
click --id 2
wait-exit --code 0
wait-window --any-program 1 --class ExplorerWClass --caption "$leaf"
close
wait-gone
EOF
  check_installed "$destination"
  count=$(find "$work/installed-$tag" -type f | wc -l)
  ((count == ${#sources[@]})) || fail "$tag: $count files installed, expected ${#sources[@]}"
done

# A second run into the same folder: every file again, under a counter name.
destination=$work/installed-en/Nested/Icons
drive en_US.UTF-8 "en: a second run into the same folder" install-en-again <<EOF
start --exe "$installer"
wait-window --caption " $title - Installation"
click --id 1
wait-window --caption " $title - Important Information"
click --id 1
wait-window --caption " $title - User License Agreement"
tick --id 10012
click --id 1
wait-window --caption " $title - Destination Folder"
type --id 10014 --text "$(win_path "$destination")"
click --id 1
wait-window --caption " $title - Installation Completed" --timeout 20000
click --id 2
wait-exit --code 0
wait-window --any-program 1 --class ExplorerWClass --caption Icons
close
wait-gone
EOF
check_installed "$destination"
check_installed "$destination" " (2)"
count=$(find "$destination" -type f | wc -l)
((count == 2 * ${#sources[@]})) || fail "second run: $count files in the folder, expected $((2 * ${#sources[@]}))"
save_screenshots
finish
