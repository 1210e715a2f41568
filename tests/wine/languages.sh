# shellcheck shell=bash
# shellcheck disable=SC2034  # the table is read by the scripts that source this file
# The installer's user-interface languages as the Wine scenarios see them, one row each: adding a
# language is adding its row to resources/languages/languages.txt, its file
# resources/languages/TAG.txt and its row here. Sourced by lib.sh, wine_runner.py and
# scripts/demo.sh.
# `language_tags` lists the tags in the table's order; ${language[TAG:FIELD]} is a language's field.
# A row holds what only the tests know:
#   tag            the language's tag in the installer's language table (its file's name)
#   locale         the LC_ALL that selects the language under Wine
#   info_sentence licence_sentence folder_name
#                  texts the scenarios write in the language, in its script and code page
# The installer's table and language file give the rest (tests/wine/language_texts.py):
#   word, number   its #if section word and the number the installer selects it by
#   direction      rtl for a language read right to left, else ltr
#   welcome information agreement folder copy completion error
#                  the pages' captions (without the title); about: the About box's caption
#   heading        the information page's heading
#   install next back cancel
#                  the buttons: Install (welcome page), Next, Back and Cancel (information page)
#   agreement_cancel folder_back browse agree
#                  the agreement page's Cancel, the folder page's Back and Browse, the check box
#   window_name    the program's name (the caption of its message boxes)
#   my_icons       the default folder's name under the documents folder
#   startup_error  the start-up error box's text, as gui_driver writes it (a line feed as \n)
#   old_windows    the box's text on a Windows older than the installer takes
# Rows are long: a backslash at a line's end continues the row on the next line.
language_fields=(tag locale info_sentence licence_sentence folder_name)
language_rows=(
  "en|en_US.UTF-8|\
Three icons for your desk, made for the installer's tests.|\
These icons are yours: use, copy and change them freely, without any warranty.|\
Icons"
  "fr|fr_FR.UTF-8|\
Trois icônes pour votre bureau, faites pour les tests de l'installateur.|\
Ces icônes sont à vous : utilisez-les, copiez-les et modifiez-les librement, « sans garantie ».|\
Icônes"
  "de|de_DE.UTF-8|\
Drei Icons für Ihren Schreibtisch, für die Tests des Installers gemacht.|\
Frei verwendbar, solange dieser Hinweis bei ihnen bleibt: Grüße.|\
Symbole"
  "nl|nl_NL.UTF-8|\
Drie ikonen voor uw bureau, gemaakt voor de tests van het installatieprogramma.|\
Vrij te gebruiken, zolang deze melding erbij blijft; geen garantie.|\
Ikonen"
  "ru|ru_RU.UTF-8|\
Три значка для вашего рабочего стола, сделанные для проверки установщика.|\
Эти значки ваши: используйте, копируйте и изменяйте их свободно, без каких-либо гарантий.|\
Значки"
  "zh|zh_CN.UTF-8|\
三个桌面图标, 为安装程序的测试而制作.|\
这些图标归您所有：您可以自由使用、复制和修改它们，不提供任何担保。|\
图标"
  "sr|sr_RS.UTF-8@latin|\
Tri ikone za vašu radnu površinu, napravljene za proveru instalera.|\
Koristite ih slobodno i čuvajte ovo obaveštenje.|\
Ikone"
  "it|it_IT.UTF-8|\
Tre icone per la scrivania, create per i test del programma di installazione.|\
Queste icone sono vostre: usatele, copiatele e modificatele liberamente, senza alcuna garanzia.|\
Icone"
  "es|es_ES.UTF-8|\
Tres iconos para el escritorio, creados para las pruebas del instalador.|\
Estos iconos son suyos: úselos, cópielos y modifíquelos libremente, sin ninguna garantía.|\
Iconos"
  "cs|cs_CZ.UTF-8|\
Tři ikony na plochu, vytvořené pro testy instalačního programu.|\
Tyto ikony jsou vaše: volně je používejte, kopírujte a upravujte, bez jakékoli záruky.|\
Ikony"
  "no|nb_NO.UTF-8|\
Tre ikoner til skrivebordet, laget for testene av installasjonsprogrammet.|\
Disse ikonene er dine: bruk, kopier og endre dem fritt, uten noen garanti.|\
Ikoner"
  "fi|fi_FI.UTF-8|\
Kolme kuvaketta työpöydälle, tehty asennusohjelman testejä varten.|\
Nämä kuvakkeet ovat sinun: käytä, kopioi ja muokkaa niitä vapaasti, ilman takuuta.|\
Kuvakkeet"
  "da|da_DK.UTF-8|\
Tre ikoner til skrivebordet, lavet til installationsprogrammets test.|\
Disse ikoner er dine: Brug, kopiér og ret dem frit, uden nogen garanti.|\
Ikoner"
  "pt|pt_BR.UTF-8|\
Três ícones para a área de trabalho, feitos para os testes do instalador.|\
Estes ícones são seus: use, copie e altere-os livremente, sem nenhuma garantia.|\
Ícones"
  "sv|sv_SE.UTF-8|\
Tre ikoner för skrivbordet, gjorda för installationsprogrammets tester.|\
De här ikonerna är dina: använd, kopiera och ändra dem fritt, utan några garantier.|\
Ikoner"
  "bg|bg_BG.UTF-8|\
Три икони за работния плот, направени за тестовете на инсталатора.|\
Тези икони са ваши: използвайте, копирайте и променяйте ги свободно, без никакви гаранции.|\
Икони"
  "el|el_GR.UTF-8|\
Τρία εικονίδια για την επιφάνεια εργασίας, φτιαγμένα για τις δοκιμές του προγράμματος εγκατάστασης.|\
Αυτά τα εικονίδια είναι δικά σας: χρησιμοποιήστε, αντιγράψτε και αλλάξτε τα ελεύθερα, χωρίς καμία εγγύηση.|\
Εικονίδια"
  "he|he_IL.UTF-8|\
שלושה סמלים לשולחן העבודה, שנוצרו לבדיקות של תוכנית ההתקנה.|\
הסמלים האלה שלכם: השתמשו בהם, העתיקו ושנו אותם בחופשיות, ללא כל אחריות.|\
סמלים"
  "hu|hu_HU.UTF-8|\
Három ikon az asztalra, a telepítő tesztjeihez készítve.|\
Ezek az ikonok az önéi: szabadon használhatja, másolhatja és módosíthatja őket, mindenféle garancia nélkül.|\
Ikonok"
  "ja|ja_JP.UTF-8|\
デスクトップ用の 3 つのアイコン。インストーラーのテスト用に作成されました。|\
これらのアイコンは自由に使用、コピー、変更できます。保証は一切ありません。|\
アイコン"
  "ko|ko_KR.UTF-8|\
설치 프로그램 테스트용으로 만든 바탕 화면 아이콘 3개입니다.|\
이 아이콘은 여러분의 것입니다. 보증 없이 자유롭게 사용, 복사, 수정할 수 있습니다.|\
아이콘"
  "pl|pl_PL.UTF-8|\
Trzy ikony na pulpit, przygotowane do testów instalatora.|\
Te ikony są twoje: możesz je swobodnie używać, kopiować i zmieniać, bez żadnej gwarancji.|\
Ikony"
  "sk|sk_SK.UTF-8|\
Tri ikony na pracovnú plochu, vytvorené na testy inštalátora.|\
Tieto ikony sú vaše: voľne ich používajte, kopírujte a upravujte, bez akejkoľvek záruky.|\
Ikony"
  "sl|sl_SI.UTF-8|\
Tri ikone za namizje, narejene za preizkuse namestitvenega programa.|\
Te ikone so vaše: prosto jih uporabljajte, kopirajte in spreminjajte, brez kakršnega koli jamstva.|\
Ikone"
  "uk|uk_UA.UTF-8|\
Три значки для робочого столу, створені для тестів інсталятора.|\
Ці значки ваші: використовуйте, копіюйте та змінюйте їх вільно, без жодних гарантій.|\
Значки"
  "ar|ar_SA.UTF-8|\
ثلاث أيقونات لسطح مكتبك، صممت لاختبارات برنامج التثبيت.|\
هذه الأيقونات لك: استخدمها وانسخها وعدلها بحرية، دون أي ضمان.|\
أيقونات"
  "zh-Hant|zh_TW.UTF-8|\
三個桌面圖示，專為測試安裝程式而製作。|\
這些圖示歸您所有：您可以自由使用、複製及修改，不提供任何擔保。|\
圖示"
  "hr|hr_HR.UTF-8|\
Tri ikone za vašu radnu površinu, izrađene za testove instalacijskog programa.|\
Ove su ikone vaše: slobodno ih upotrebljavajte, kopirajte i mijenjajte, bez ikakvog jamstva.|\
Ikone"
  "et|et_EE.UTF-8|\
Kolm ikooni teie töölauale, loodud installiprogrammi testide jaoks.|\
Need ikoonid on teie omad: kasutage, kopeerige ja muutke neid vabalt, ilma igasuguse garantiita.|\
Ikoonid"
  "lv|lv_LV.UTF-8|\
Trīs ikonas jūsu darbvirsmai, izveidotas instalēšanas programmas testiem.|\
Šīs ikonas ir jūsu: brīvi izmantojiet, kopējiet un mainiet tās bez jebkādas garantijas.|\
Ikonas"
  "lt|lt_LT.UTF-8|\
Trys piktogramos jūsų darbalaukiui, sukurtos diegimo programos bandymams.|\
Šios piktogramos yra jūsų: laisvai naudokite, kopijuokite ir keiskite jas be jokios garantijos.|\
Piktogramos"
  "pt-PT|pt_PT.UTF-8|\
Três ícones para o ambiente de trabalho, feitos para os testes do programa de instalação.|\
Estes ícones são seus: utilize-os, copie-os e altere-os livremente, sem qualquer garantia.|\
Ícones"
  "ro|ro_RO.UTF-8|\
Trei pictograme pentru desktopul dumneavoastră, create pentru testele programului de instalare.|\
Aceste pictograme sunt ale dumneavoastră: pot fi folosite, copiate sau modificate liber, fără a fi garantate în vreun fel.|\
Pictograme"
  "th|th_TH.UTF-8|\
ไอคอนสามรายการสำหรับเดสก์ท็อปของคุณ ซึ่งสร้างขึ้นเพื่อใช้ทดสอบโปรแกรมติดตั้ง|\
ไอคอนเหล่านี้เป็นของคุณ คุณสามารถใช้ คัดลอก และแก้ไขได้อย่างอิสระ โดยไม่มีการรับประกันใดๆ|\
ไอคอน"
  "tr|tr_TR.UTF-8|\
Masaüstünüz için, yükleyicinin testlerine yönelik hazırlanmış üç simge.|\
Bu simgeler sizindir: Hiçbir garanti olmaksızın dilediğiniz gibi kullanın, kopyalayın ve değiştirin.|\
Simgeler"
)

# Locales that select a language without being its own (LOCALE|TAG): other countries and
# variants of the language (Swiss German, Hong Kong's Traditional and Singapore's Simplified
# Chinese, Serbian in Cyrillic letters, Bosnian, Norwegian Nynorsk), and one of a language the
# installer lacks, which gets English.
other_locales=("de_CH.UTF-8|de" "zh_HK.UTF-8|zh-Hant" "zh_SG.UTF-8|zh" "sr_RS.UTF-8@cyrillic|sr" "bs_BA.UTF-8@latin|hr"
  "nn_NO.UTF-8|no" "sq_AL.UTF-8|en")

declare -gA language=()
language_tags=()
load_languages() {
  local row values i tag field text texts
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
  texts=$(python3 "$(dirname "${BASH_SOURCE[0]}")/language_texts.py" "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)") ||
    return 1
  while IFS=$'\t' read -r tag field text; do
    if [[ -z ${language[$tag:locale]:-} ]]; then
      echo "languages.sh: resources/languages/$tag.txt has no row here" >&2
      return 1
    fi
    language[$tag:$field]=$text
  done <<<"$texts"
  for tag in "${language_tags[@]}"; do
    if [[ -z ${language[$tag:word]:-} ]]; then
      echo "languages.sh: the row of '$tag' names no user-interface language of resources/languages/languages.txt" >&2
      return 1
    fi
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
# ("en ru zh") narrows the language tables while you work; QUIVER_LANGUAGE_SHARD=I/N keeps the
# languages whose place among those is I modulo N (the runner cuts a long scenario into N parts
# that run side by side, never more than there are languages, so that no part is left without
# one); every row runs without them.
language_narrowed() { [[ -z ${QUIVER_LANGUAGES:-} || " $QUIVER_LANGUAGES " == *" $1 "* ]]; }
language_selected() {
  language_narrowed "$1" || return 1
  [[ -z ${QUIVER_LANGUAGE_SHARD:-} ]] && return 0
  local tag place=0
  for tag in "${language_tags[@]}"; do
    language_narrowed "$tag" || continue
    [[ $tag == "$1" ]] && return $((place % ${QUIVER_LANGUAGE_SHARD#*/} != ${QUIVER_LANGUAGE_SHARD%/*}))
    place=$((place + 1))
  done
  return 1
}

# narrowed_language_count: how many languages QUIVER_LANGUAGES leaves (all without it).
narrowed_language_count() {
  local tag count=0
  for tag in "${language_tags[@]}"; do language_narrowed "$tag" && count=$((count + 1)); done
  echo "$count"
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
