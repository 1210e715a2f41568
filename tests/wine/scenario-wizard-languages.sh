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

# locale|welcome caption|Install|Cancel|information caption|its heading|Next|Back|agreement
# caption|agreement Cancel|check box|folder caption|folder Back|Browse
languages=(
  "en_US.UTF-8|Installation|Install >|Cancel|Important Information|Important Information|Next >|< Back|User License Agreement|Cancel|Yes, I agree all the terms|Destination Folder|< Back|Browse..."
  "fr_FR.UTF-8|Installation|Installer >|Annuler|Information Importante|Information Importante|Suivant >|< Précédent|Licence d'utilisation|Annuler|Oui, j'accepte les termes|Dossier de destination|< Précédent|Parcourir..."
  "de_DE.UTF-8|Installation|Installieren >|Abbrechen|wichtige Information|Wichtige Information|Weiter >|< Zurück|Benutzer-Lizenzvereinbarung|Abbrechen|Ja, ich stimme allen Bedingungen zu|Zielordner|< Zuück|Suchen..."
  "nl_NL.UTF-8|Installatie|Installeren >|Annuleren|Belangrijke Informatie|Belangrijke Informatie|Volgende >|< Terug|Gebruikers Licentie Overeenkomst|Annuleer|Ja, Ik ga akkoord|Bestemmings Map|< Terug|Kiezen..."
  "ru_RU.UTF-8|Установка|Установить >|Отмена|Важная информация|Важная информация|Далее >|< Назад|Лицензионное соглашение|Отмена|Да, я принимаю все условия|Папка назначения|< Назад|Обзор..."
  "zh_CN.UTF-8|安装|安装 >|取消|重要信息|重要信息|下一步 >|< 上一步|用户许可协议|取消|是, 我同意所有条款|目标文件夹|< 上一步|浏览..."
  "sr_RS.UTF-8@latin|Instalacija|Instaliraj >|Ponisti|Vazne informacije|Vazne informacije|Naredno >|< Prethodno|Ugovor o koriscenju|Ponisti|Da, prihvatam sve uslove|Krajnja fascikla|< Prethodno|Pronadji..."
  "hr_HR.UTF-8|Instalacija|Instaliraj >|Ponisti|Vazne informacije|Vazne informacije|Naredno >|< Prethodno|Ugovor o koriscenju|Ponisti|Da, prihvatam sve uslove|Krajnja fascikla|< Prethodno|Pronadji..."
)

for language in "${languages[@]}"; do
  IFS='|' read -r locale welcome install cancel information heading next back agreement agreement_cancel \
    agree folder folder_back browse <<<"$language"
  drive "$locale" "pages-$locale" <<EOF
start --exe "$installer"
wait-window --caption " $title - $welcome"
expect-text --id 1 --text "$install"
expect-text --id 2 --text "$cancel"
click --id 1
wait-window --caption " $title - $information"
expect-text --id 10013 --text "$heading"
expect-text --id 1 --text "$next"
expect-text --id 3 --text "$back"
expect-text --id 2 --text "$cancel"
click --id 1
wait-window --caption " $title - $agreement"
expect-text --id 10013 --text "$agreement"
expect-text --id 10012 --text "$agree"
expect-text --id 2 --text "$agreement_cancel"
tick --id 10012
click --id 1
wait-window --caption " $title - $folder"
expect-text --id 10013 --text "$folder"
expect-text --id 10015 --text "$browse"
expect-text --id 3 --text "$folder_back"
click --id 3
wait-window --caption " $title - $agreement"
click --id 3
wait-window --caption " $title - $information"
click --id 3
wait-window --caption " $title - $welcome"
click --id 2
wait-exit --code 0
EOF
done
finish
