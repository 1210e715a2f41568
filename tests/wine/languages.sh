# shellcheck shell=bash
# shellcheck disable=SC2034  # the table is read by the scripts that source this file
# The installer's user-interface languages as the Wine scenarios see them, one row each: adding a
# language is adding its row. Sourced by lib.sh, run-wine-tests.sh and scripts/demo.sh.
# `language_tags` lists the tags in the table's order; ${language[TAG:FIELD]} is a row's field:
#   tag, locale    the LC_ALL that selects the language under Wine
#   word, number   its #if section word, and the number the installer selects it by
#   welcome information agreement folder copy completion error
#                  the pages' captions (without the title); about: the About box's caption
#   heading        the information page's heading
#   install next back cancel
#                  the buttons: Install (welcome page), Next, Back and Cancel (information page)
#   agreement_cancel folder_back browse agree
#                  the agreement page's Cancel, the folder page's Back and Browse, the check box
#   my_icons       the default folder's name under the documents folder
#   startup_error  the start-up error box's text, as gui_driver writes it (a line feed as \n)
#   info_sentence licence_sentence folder_name
#                  texts the scenarios write in the language, in its script and code page
# Rows are long: a backslash at a line's end continues the row on the next line.
language_fields=(tag locale word number welcome information agreement folder copy completion error about heading
  install next back cancel agreement_cancel folder_back browse agree my_icons startup_error info_sentence
  licence_sentence folder_name)
language_rows=(
  "en|en_US.UTF-8|english|1|Installation|Important Information|User License Agreement|Destination Folder|\
Installing Icons|Installation Completed|Error during Installation!|About|Important Information|\
Install >|Next >|< Back|Cancel|Cancel|< Back|Browse...|Yes, I agree all the terms|My Icons|\
Unable to initialize install.\nError reading Icon Library data. |\
Three icons for your desk, made for the installer's tests.|\
These icons are yours: use, copy and change them freely, without any warranty.|Icons"
  "fr|fr_FR.UTF-8|french|2|Installation|Information Importante|Licence d'utilisation|Dossier de destination|\
Installation en cours|Installation Terminée|Erreur produite durant l'installation!|\
A propos de la bibliothèque de icônes|Information Importante|\
Installer >|Suivant >|< Précédent|Annuler|Annuler|< Précédent|Parcourir...|Oui, j'accepte les termes|Mes Icônes|\
Impossible d'initialiser la procédure d'installation.\nErreur lors de l'extraction de la bibliothèque de icônes. |\
Trois icônes pour votre bureau, faites pour les tests de l'installateur.|\
Ces icônes sont à vous : utilisez-les, copiez-les et modifiez-les librement, « sans garantie ».|Icônes"
  "de|de_DE.UTF-8|german|5|Installation|wichtige Information|Benutzer-Lizenzvereinbarung|Zielordner|\
Icons installieren|Installation abgeschlossen|Fehler bei der Installation!|Über|Wichtige Information|\
Installieren >|Weiter >|< Zurück|Abbrechen|Abbrechen|< Zuück|Suchen...|Ja, ich stimme allen Bedingungen zu|\
Eigene Icons|\
Die Installation kann nicht gestartet werden.\nFehler beim Lesen der Icon-Bibliotheksdaten. |\
Drei Icons für Ihren Schreibtisch, für die Tests des Installers gemacht.|\
Frei verwendbar, solange dieser Hinweis bei ihnen bleibt: Grüße.|Symbole"
  "nl|nl_NL.UTF-8|dutch|7|Installatie|Belangrijke Informatie|Gebruikers Licentie Overeenkomst|Bestemmings Map|\
Installatie van de Ikonen|Installatie Klaar|Fout tijdens Installatie!|Info|Belangrijke Informatie|\
Installeren >|Volgende >|< Terug|Annuleren|Annuleer|< Terug|Kiezen...|Ja, Ik ga akkoord|Mijn Ikoon|\
Kan de instal niet initialiseren.\nFout tijdens lezen van Ikoon Bibliotheek gegevens. |\
Drie ikonen voor uw bureau, gemaakt voor de tests van het installatieprogramma.|\
Vrij te gebruiken, zolang deze melding erbij blijft; geen garantie.|Ikonen"
  "ru|ru_RU.UTF-8|russian|12|Установка|Важная информация|Лицензионное соглашение|Папка назначения|\
Установка значков|Установка завершена|Ошибка при установке!|О программе|Важная информация|\
Установить >|Далее >|< Назад|Отмена|Отмена|< Назад|Обзор...|Да, я принимаю все условия|Мои значки|\
Невозможно инициализировать установку.\nОшибка чтения данных библиотеки значков. |\
Три значка для вашего рабочего стола, сделанные для проверки установщика.|\
Эти значки ваши: используйте, копируйте и изменяйте их свободно, без каких-либо гарантий.|Значки"
  "zh|zh_CN.UTF-8|chinese|14|安装|重要信息|用户许可协议|目标文件夹|正在安装图标|安装完成|安装过程出错!|关于|重要信息|\
安装 >|下一步 >|< 上一步|取消|取消|< 上一步|浏览...|是, 我同意所有条款|我的图标|\
无法初始化安装.\n读取图标库数据出错.|\
三个桌面图标, 为安装程序的测试而制作.|\
这些图标归您所有：您可以自由使用、复制和修改它们，不提供任何担保。|图标"
  "sr|sr_RS.UTF-8@latin|serbian|23|Instalacija|Vazne informacije|Ugovor o koriscenju|Krajnja fascikla|\
Instaliram ikone|Instalacija zavrsena|Greska prilikom instalacije!|O|Vazne informacije|\
Instaliraj >|Naredno >|< Prethodno|Ponisti|Ponisti|< Prethodno|Pronadji...|Da, prihvatam sve uslove|Moje Ikone|\
Nije moguce pokrenuti instalaciju.\nGreska prilikom citanja podataka biblioteke. |\
Tri ikone za vašu radnu površinu, napravljene za proveru instalera.|\
Koristite ih slobodno i čuvajte ovo obaveštenje.|Ikone"
)

# Locales that select a language without being its own (LOCALE|TAG): other countries of the
# language, and one of a language the installer lacks, which gets English.
other_locales=("de_CH.UTF-8|de" "zh_TW.UTF-8|zh" "hr_HR.UTF-8|sr" "es_ES.UTF-8|en")

declare -gA language=()
language_tags=()
load_languages() {
  local row values i
  for row in "${language_rows[@]}"; do
    IFS='|' read -r -a values <<<"$row"
    if ((${#values[@]} != ${#language_fields[@]})); then
      echo "languages.sh: the row of '${values[0]}' has ${#values[@]} fields, not ${#language_fields[@]}" >&2
      return 1
    fi
    language_tags+=("${values[0]}")
    for i in "${!language_fields[@]}"; do
      language[${values[0]}:${language_fields[i]}]=${values[i]}
    done
  done
}
load_languages || exit 1

# own_locale_rows: each language's own locale, one LOCALE|TAG line each.
own_locale_rows() {
  local tag
  for tag in "${language_tags[@]}"; do echo "${language[$tag:locale]}|$tag"; done
}

# locale_rows: every locale the scenarios select a language with, one LOCALE|TAG line each: the
# other locales, then each language's own.
locale_rows() {
  printf '%s\n' "${other_locales[@]}"
  own_locale_rows
}

# language_selected TAG: whether a scenario's row for the language TAG runs: QUIVER_LANGUAGES
# ("en ru zh") narrows the language tables while you work; every row runs without it.
language_selected() {
  [[ -z ${QUIVER_LANGUAGES:-} || " $QUIVER_LANGUAGES " == *" $1 "* ]]
}

# language_sections FIELD [LINE]: a text for every language: LINE when given, then a section per
# language (#ifWORD ... #endif) holding its FIELD.
language_sections() {
  local tag
  if (($# > 1)); then echo "$2"; fi
  for tag in "${language_tags[@]}"; do
    printf '#if%s\n%s\n#endif\n' "${language[$tag:word]}" "${language[$tag:$1]}"
  done
}
