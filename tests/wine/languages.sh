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
  "it|it_IT.UTF-8|italian|3|Installazione|Informazioni importanti|Contratto di licenza|\
Cartella di destinazione|Installazione delle icone|Installazione completata|Errore durante l’installazione|\
Informazioni|Informazioni importanti|Installa >|Avanti >|< Indietro|Annulla|Annulla|< Indietro|Sfoglia...|\
Sì, accetto tutte le condizioni|Le mie icone|\
Impossibile avviare l’installazione.\nErrore durante la lettura dei dati della raccolta di icone.|\
Tre icone per la scrivania, create per i test del programma di installazione.|\
Queste icone sono vostre: usatele, copiatele e modificatele liberamente, senza alcuna garanzia.|Icone"
  "es|es_ES.UTF-8|spanish|4|Instalación|Información importante|Contrato de licencia|Carpeta de destino|\
Instalando iconos|Instalación completada|Error durante la instalación|Acerca de|Información importante|\
Instalar >|Siguiente >|< Atrás|Cancelar|Cancelar|< Atrás|Examinar...|Sí, acepto todos los términos|Mis iconos|\
No se puede iniciar la instalación.\nError al leer los datos de la colección de iconos.|\
Tres iconos para el escritorio, creados para las pruebas del instalador.|\
Estos iconos son suyos: úselos, cópielos y modifíquelos libremente, sin ninguna garantía.|Iconos"
  "cs|cs_CZ.UTF-8|czech|6|Instalace|Důležité informace|Licenční smlouva|Cílová složka|Instalace ikon|\
Instalace dokončena|Chyba při instalaci|O aplikaci|Důležité informace|Instalovat >|Další >|< Zpět|Storno|\
Storno|< Zpět|Procházet...|Ano, přijímám všechny podmínky|Moje ikony|\
Instalaci nelze spustit.\nPři čtení dat knihovny ikon došlo k chybě.|\
Tři ikony na plochu, vytvořené pro testy instalačního programu.|\
Tyto ikony jsou vaše: volně je používejte, kopírujte a upravujte, bez jakékoli záruky.|Ikony"
  "no|nb_NO.UTF-8|norwegian|8|Installasjon|Viktig informasjon|Lisensavtale|Målmappe|Installerer ikoner|\
Installasjonen er fullført|Feil under installasjonen|Om|Viktig informasjon|Installer >|Neste >|< Tilbake|\
Avbryt|Avbryt|< Tilbake|Bla gjennom...|Ja, jeg godtar alle vilkårene|Mine ikoner|\
Kan ikke starte installasjonen.\nFeil ved lesing av dataene i ikonbiblioteket.|\
Tre ikoner til skrivebordet, laget for testene av installasjonsprogrammet.|\
Disse ikonene er dine: bruk, kopier og endre dem fritt, uten noen garanti.|Ikoner"
  "fi|fi_FI.UTF-8|finnish|9|Asennus|Tärkeitä tietoja|Käyttöoikeussopimus|Kohdekansio|Kuvakkeiden asennus|\
Asennus valmis|Virhe asennuksessa|Tietoja|Tärkeitä tietoja|Asenna >|Seuraava >|< Edellinen|Peruuta|Peruuta|\
< Edellinen|Selaa...|Kyllä, hyväksyn kaikki ehdot|Omat kuvakkeet|\
Asennusta ei voi aloittaa.\nKuvakekirjaston tietojen lukeminen epäonnistui.|\
Kolme kuvaketta työpöydälle, tehty asennusohjelman testejä varten.|\
Nämä kuvakkeet ovat sinun: käytä, kopioi ja muokkaa niitä vapaasti, ilman takuuta.|Kuvakkeet"
  "da|da_DK.UTF-8|danish|10|Installation|Vigtige oplysninger|Licensaftale|Destinationsmappe|\
Installerer ikoner|Installationen er fuldført|Fejl under installationen|Om|Vigtige oplysninger|Installer >|\
Næste >|< Tilbage|Annuller|Annuller|< Tilbage|Gennemse...|Ja, jeg accepterer alle vilkår|Mine ikoner|\
Installationen kan ikke startes.\nDer opstod en fejl under læsning af ikonbibliotekets data.|\
Tre ikoner til skrivebordet, lavet til installationsprogrammets test.|\
Disse ikoner er dine: Brug, kopiér og ret dem frit, uden nogen garanti.|Ikoner"
  "pt|pt_BR.UTF-8|portuguese|11|Instalação|Informações importantes|Contrato de licença|Pasta de destino|\
Instalando ícones|Instalação concluída|Erro durante a instalação|Sobre|Informações importantes|Instalar >|\
Avançar >|< Voltar|Cancelar|Cancelar|< Voltar|Procurar...|Sim, aceito todos os termos|Meus ícones|\
Não é possível iniciar a instalação.\nErro ao ler os dados da biblioteca de ícones.|\
Três ícones para a área de trabalho, feitos para os testes do instalador.|\
Estes ícones são seus: use, copie e altere-os livremente, sem nenhuma garantia.|Ícones"
  "sv|sv_SE.UTF-8|swedish|13|Installation|Viktig information|Licensavtal|Målmapp|Installerar ikoner|\
Installationen är klar|Fel under installationen|Om|Viktig information|Installera >|Nästa >|< Föregående|\
Avbryt|Avbryt|< Föregående|Bläddra...|Ja, jag godkänner alla villkor|Mina ikoner|\
Det gick inte att starta installationen.\nFel vid läsning av ikonbibliotekets data.|\
Tre ikoner för skrivbordet, gjorda för installationsprogrammets tester.|\
De här ikonerna är dina: använd, kopiera och ändra dem fritt, utan några garantier.|Ikoner"
  "bg|bg_BG.UTF-8|bulgarian|16|Инсталиране|Важна информация|Лицензионно споразумение|Папка за инсталиране|\
Инсталиране на иконите|Инсталирането завърши|Грешка при инсталирането|Относно|Важна информация|Инсталирай >|\
Напред >|< Назад|Отказ|Отказ|< Назад|Преглед...|Да, приемам всички условия|Моите икони|\
Инсталирането не може да започне.\nГрешка при четене на данните на библиотеката с икони.|\
Три икони за работния плот, направени за тестовете на инсталатора.|\
Тези икони са ваши: използвайте, копирайте и променяйте ги свободно, без никакви гаранции.|Икони"
  "el|el_GR.UTF-8|greek|17|Εγκατάσταση|Σημαντικές πληροφορίες|Άδεια χρήσης|Φάκελος προορισμού|\
Εγκατάσταση εικονιδίων|Η εγκατάσταση ολοκληρώθηκε|Σφάλμα κατά την εγκατάσταση|Πληροφορίες|\
Σημαντικές πληροφορίες|Εγκατάσταση >|Επόμενο >|< Πίσω|Άκυρο|Άκυρο|< Πίσω|Αναζήτηση...|\
Ναι, αποδέχομαι όλους τους όρους|Τα εικονίδιά μου|\
Δεν είναι δυνατή η έναρξη της εγκατάστασης.\nΣφάλμα κατά την ανάγνωση των δεδομένων της βιβλιοθήκης εικονιδίων.|\
Τρία εικονίδια για την επιφάνεια εργασίας, φτιαγμένα για τις δοκιμές του προγράμματος εγκατάστασης.|\
Αυτά τα εικονίδια είναι δικά σας: χρησιμοποιήστε, αντιγράψτε και αλλάξτε τα ελεύθερα, χωρίς καμία εγγύηση.|\
Εικονίδια"
  "he|he_IL.UTF-8|hebrew|18|התקנה|מידע חשוב|הסכם רישיון|תיקיית יעד|התקנת סמלים|ההתקנה הושלמה|\
שגיאה במהלך ההתקנה|אודות|מידע חשוב|התקנה >‏|הבא >‏|‏< הקודם|ביטול|ביטול|‏< הקודם|עיון...‏|\
כן, אני מסכים/ה לכל התנאים|הסמלים שלי|לא ניתן להתחיל את ההתקנה.‏\nאירעה שגיאה בקריאת נתוני ספריית הסמלים.‏|\
שלושה סמלים לשולחן העבודה, שנוצרו לבדיקות של תוכנית ההתקנה.|\
הסמלים האלה שלכם: השתמשו בהם, העתיקו ושנו אותם בחופשיות, ללא כל אחריות.|סמלים"
  "hu|hu_HU.UTF-8|hungarian|19|Telepítés|Fontos információk|Licencszerződés|Célmappa|Ikonok telepítése|\
A telepítés befejeződött|Hiba a telepítés során|Névjegy|Fontos információk|Telepítés >|Tovább >|< Vissza|\
Mégse|Mégse|< Vissza|Tallózás...|Igen, elfogadom az összes feltételt|Saját ikonok|\
A telepítés nem indítható el.\nHiba történt az ikonkönyvtár adatainak olvasásakor.|\
Három ikon az asztalra, a telepítő tesztjeihez készítve.|\
Ezek az ikonok az önéi: szabadon használhatja, másolhatja és módosíthatja őket, mindenféle garancia nélkül.|\
Ikonok"
  "ja|ja_JP.UTF-8|japanese|20|インストール|重要なお知らせ|使用許諾契約|インストール先フォルダー|アイコンのインストール|インストール完了|インストール中のエラー|バージョン情報|\
重要なお知らせ|インストール >|次へ >|< 戻る|キャンセル|キャンセル|< 戻る|参照...|はい、すべての条項に同意します|マイ アイコン|\
インストールを開始できません。\nアイコン ライブラリのデータを読み取れませんでした。|デスクトップ用の 3 つのアイコン。インストーラーのテスト用に作成されました。|\
これらのアイコンは自由に使用、コピー、変更できます。保証は一切ありません。|アイコン"
  "ko|ko_KR.UTF-8|korean|21|설치|중요 정보|사용권 계약|대상 폴더|아이콘 설치|설치 완료|설치 오류|정보|중요 정보|설치 >|다음 >|< 뒤로|취소|취소|< 뒤로|\
찾아보기...|예, 모든 조건에 동의합니다|내 아이콘|설치를 시작할 수 없습니다.\n아이콘 라이브러리 데이터를 읽는 중에 오류가 발생했습니다.|\
설치 프로그램 테스트용으로 만든 바탕 화면 아이콘 3개입니다.|이 아이콘은 여러분의 것입니다. 보증 없이 자유롭게 사용, 복사, 수정할 수 있습니다.|아이콘"
  "pl|pl_PL.UTF-8|polish|22|Instalacja|Ważne informacje|Umowa licencyjna|Folder docelowy|Instalowanie ikon|\
Instalacja zakończona|Błąd podczas instalacji|Informacje|Ważne informacje|Zainstaluj >|Dalej >|< Wstecz|\
Anuluj|Anuluj|< Wstecz|Przeglądaj...|Tak, akceptuję wszystkie warunki|Moje ikony|\
Nie można rozpocząć instalacji.\nBłąd podczas odczytu danych biblioteki ikon.|\
Trzy ikony na pulpit, przygotowane do testów instalatora.|\
Te ikony są twoje: możesz je swobodnie używać, kopiować i zmieniać, bez żadnej gwarancji.|Ikony"
  "sk|sk_SK.UTF-8|slovak|24|Inštalácia|Dôležité informácie|Licenčná zmluva|Cieľový priečinok|Inštalácia ikon|\
Inštalácia je dokončená|Chyba pri inštalácii|O aplikácii|Dôležité informácie|Inštalovať >|Ďalej >|< Späť|\
Zrušiť|Zrušiť|< Späť|Prehľadávať...|Áno, prijímam všetky podmienky|Moje ikony|\
Inštaláciu nemožno spustiť.\nPri čítaní údajov knižnice ikon sa vyskytla chyba.|\
Tri ikony na pracovnú plochu, vytvorené na testy inštalátora.|\
Tieto ikony sú vaše: voľne ich používajte, kopírujte a upravujte, bez akejkoľvek záruky.|Ikony"
  "sl|sl_SI.UTF-8|slovenian|25|Namestitev|Pomembne informacije|Licenčna pogodba|Ciljna mapa|Nameščanje ikon|\
Namestitev je končana|Napaka med namestitvijo|O programu|Pomembne informacije|Namesti >|Naprej >|< Nazaj|\
Prekliči|Prekliči|< Nazaj|Prebrskaj...|Da, sprejemam vse pogoje|Moje ikone|\
Namestitve ni mogoče zagnati.\nNapaka pri branju podatkov knjižnice ikon.|\
Tri ikone za namizje, narejene za preizkuse namestitvenega programa.|\
Te ikone so vaše: prosto jih uporabljajte, kopirajte in spreminjajte, brez kakršnega koli jamstva.|Ikone"
  "uk|uk_UA.UTF-8|ukrenian|26|Інсталяція|Важлива інформація|Ліцензійна угода|Папка призначення|\
Інсталяція значків|Інсталяцію завершено|Помилка під час інсталяції|Про програму|Важлива інформація|\
Інсталювати >|Далі >|< Назад|Скасувати|Скасувати|< Назад|Огляд...|Так, я приймаю всі умови|Мої значки|\
Не вдалося розпочати інсталяцію.\nПомилка читання даних бібліотеки значків.|\
Три значки для робочого столу, створені для тестів інсталятора.|\
Ці значки ваші: використовуйте, копіюйте та змінюйте їх вільно, без жодних гарантій.|Значки"
)

# Locales that select a language without being its own (LOCALE|TAG): other countries and
# variants of the language (Portugal's Portuguese, Norwegian Nynorsk), and one of a language the
# installer lacks, which gets English.
other_locales=("de_CH.UTF-8|de" "zh_TW.UTF-8|zh" "hr_HR.UTF-8|sr" "pt_PT.UTF-8|pt" "nn_NO.UTF-8|no"
  "tr_TR.UTF-8|en")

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
