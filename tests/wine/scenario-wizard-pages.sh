#!/usr/bin/env bash
# Every page the wizard reaches shares the chrome: centred on the work area, a white header band
# down to the header line with the title and the subtitle drawn in it, the button-face colour
# below. In each language, at 96 and at 144 dpi, every page and the About box is saved as a
# screenshot (PNG in $QUIVER_SCREENSHOT_DIR), and every text of every dialog the installer opens
# fits its control in the control's own font (measured inside the installer, see
# text_fit_hook.cpp).
# Past the folder page, a folder that cannot be made leads to the error page, whose Try Again
# returns to the folder page; a good folder then leads through the copy page to the completion
# page, whose Finish opens the folder and ends the program with exit code 0. The installer is
# quiver-stub-slowcopy.exe, the program itself but for a hold after the first file, so that the
# copy page is seen under way on any machine: the first file's name drawn, the bar at 16 %.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

title="Devices 100% & More"

# One section per language; the line above them is everyone's.
cat >"$work/info.txt" <<'EOF'
Devices 1.0
#ifenglish
Devices is a set of six icons for computers and the things plugged into them: a computer, a game pad, a hard disk, headphones, an optical disc and a printer.

Each icon comes in 16, 32 and 48 pixels.
#endif
#iffrench
Devices est un ensemble de six icônes pour les ordinateurs et leurs périphériques : un ordinateur, une manette, un disque dur, un casque, un disque optique et une imprimante.
#endif
#ifgerman
Devices ist eine Sammlung von sechs Icons für Computer und ihr Zubehör: Computer, Gamepad, Festplatte, Kopfhörer, optische Disc und Drucker.
#endif
#ifdutch
Devices is een verzameling van zes ikonen voor computers en hun randapparatuur: een computer, een gamepad, een harde schijf, een koptelefoon, een optische schijf en een printer.
#endif
#ifrussian
Devices — набор из шести значков для компьютеров и их периферии: компьютер, геймпад, жёсткий диск, наушники, оптический диск и принтер.
#endif
#ifchinese
Devices 是一套六个图标, 用于电脑及其外设: 电脑, 游戏手柄, 硬盘, 耳机, 光盘和打印机.
#endif
#ifserbian
Devices je skup od sest ikona za racunare i njihove uredjaje: racunar, dzojped, hard disk, slusalice, opticki disk i stampac.
#endif
EOF
cat >"$work/license.txt" <<'EOF'
Devices 1.0
#ifenglish
These icons may be used, copied and changed freely, on the condition that this notice stays with them.
#endif
#iffrench
Ces icônes peuvent être utilisées, copiées et modifiées librement, à condition que cet avis les accompagne.
#endif
#ifgerman
Diese Icons dürfen frei verwendet, kopiert und verändert werden, solange dieser Hinweis bei ihnen bleibt.
#endif
#ifdutch
Deze ikonen mogen vrij gebruikt, gekopieerd en gewijzigd worden, zolang deze melding erbij blijft.
#endif
#ifrussian
Эти значки можно свободно использовать, копировать и изменять при условии, что это уведомление сохраняется.
#endif
#ifchinese
这些图标可以自由使用, 复制和修改, 但须保留本声明.
#endif
#ifserbian
Ove ikone se mogu slobodno koristiti, kopirati i menjati, pod uslovom da ovo obavestenje ostane uz njih.
#endif
EOF

# pack_devices INFO LICENSE: $work/devices.exe.
pack_devices() {
  "$QUIVER_NATIVE_DIR/quiver" pack "$root/examples/sample/icons" -o "$work/devices.exe" \
    --stub "$QUIVER_WIN32_DIR/quiver-stub-slowcopy.exe" --title "$title" --subtitle "Six icons for your desktop" \
    --author "Quiver tests" --website "https://example.org/devices/" --info "$1" --license "$2" \
    >"$work/pack.log" 2>&1
}
# A packer that stores every text in code page 1252 refuses the Cyrillic and Chinese sections:
# it gets the texts without them.
if ! pack_devices "$work/info.txt" "$work/license.txt"; then
  for text in info license; do
    awk '/^#if(russian|chinese)$/ { skip = 1; next } skip && /^#endif/ { skip = 0; next } !skip' \
      "$work/$text.txt" >"$work/$text-1252.txt"
  done
  if ! pack_devices "$work/info-1252.txt" "$work/license-1252.txt"; then
    fail "quiver pack: $(cat "$work/pack.log")"
    finish
  fi
fi
# Folders as short as users have them, so that the copy page's folder line measures the page and
# not the test's own paths: a file where the first folder of C:\Blocked\Icons should be, so that
# the folder cannot be made, and C:\Icons\<title> to install into.
blocker=$WINEPREFIX/drive_c/Blocked
installed=$WINEPREFIX/drive_c/Icons
touch "$blocker"
rm -rf "$installed"

# The chrome checks for the current page: band to the left and right of the title, the title and
# subtitle drawn inside the band, the face beside and below the page's own controls.
chrome() {
  cat <<EOF
expect-centred
expect-fill --rect 0,0,12,IDC_HEADER_SEPARATOR.top --colour white
expect-fill --rect w-6,0,w,IDC_HEADER_SEPARATOR.top --colour white
expect-ink --rect 15,5,w-70,32
expect-ink --rect 16,32,w-69,IDC_HEADER_SEPARATOR.top
expect-fill --rect 0,IDC_HEADER_SEPARATOR.bottom,6,IDC_FOOTER_SEPARATOR.top --colour btnface
expect-fill --rect w-6,IDC_HEADER_SEPARATOR.bottom,w,IDC_FOOTER_SEPARATOR.top --colour btnface
expect-fill --rect 0,IDC_FOOTER_SEPARATOR.bottom,6,h --colour btnface
EOF
}

# The package texts read in their own direction, whatever the page's language: both begin with
# the line "Devices 1.0", which reads left to right, in a right-to-left language too, and so
# starts at the box's left edge and leaves its right end empty (a right-to-left reading would put
# it at the right edge, "0.1Devices"). The box is read-only: its face is the dialog's. It lies
# as far from either side of the page, so its edges name the same pixels in a mirrored page.
first_line_left_to_right() {
  cat <<EOF
expect-ink --rect IDC_PAGE_TEXT.left+2,IDC_PAGE_TEXT.top+2,IDC_PAGE_TEXT.left+40,IDC_PAGE_TEXT.top+18
expect-fill --rect IDC_PAGE_TEXT.right-110,IDC_PAGE_TEXT.top+3,IDC_PAGE_TEXT.right-30,IDC_PAGE_TEXT.top+13 --colour btnface
EOF
}

trap 'set_dpi 96; rm -rf "$blocker" "$installed"' EXIT
for dpi in 96 144; do
  set_dpi $dpi
  table_begin "languages at $dpi dpi"
  for tag in "${language_tags[@]}"; do
    language_selected "$tag" || continue
    walk_in "$title" "$tag"
    name=$tag
    ((dpi == 96)) || name+=-$dpi
    rm -f "$QUIVER_SCREENSHOT_DIR/wizard-$name"-[0-9]-*.png
    shot=$(win_path "$work/wizard-$name")
    report=$work/text-fit-$name.txt
    # Welcome, About, information, agreement, folder, copy, error, folder, copy, completion.
    drive_clears=("$installed")
    drive "${language[$tag:locale]}" "pages-$name" <<EOF
$(open_wizard "$(win_path "$work/devices.exe")" --text-fit "$(win_path "$report")")
$(chrome)
expect-state --id IDC_PAGE_HEADING --exists 0
capture --out "$shot-1-welcome.bmp"
$(open_about)
capture --out "$shot-1-about.bmp"
$(close_about)
$(next_page information)
$(chrome)
$(first_line_left_to_right)
capture --out "$shot-2-information.bmp"
$(next_page agreement)
$(chrome)
$(first_line_left_to_right)
capture --out "$shot-3-agreement.bmp"
$(accept_agreement)
$(next_page folder)
$(chrome)
capture --out "$shot-4-folder.bmp"
$(type_folder "C:\\Blocked\\Icons")
$(next_page error)
$(chrome)
capture --out "$shot-7-error.bmp"
$(back_page folder)
$(type_folder "C:\\Icons\\$title")
click --id IDC_NEXT_BUTTON
$(wait_page copy)
$(chrome)
expect-text --id IDC_COPY_FILE --text "Computer.ico"
expect-ink --rect IDC_COPY_FILE.left,IDC_COPY_FILE.top,IDC_COPY_FILE.right,IDC_COPY_FILE.bottom
expect-bar --id IDC_COPY_PROGRESS --pos 16
capture --out "$shot-5-copy.bmp"
$(wait_page completion --timeout 20000)
$(chrome)
capture --out "$shot-6-completion.bmp"
# Finish has the shell open the folder; its window would cover the next pages.
$(finish_wizard "$title")
EOF
    check_text_fit "texts of $name" "$report" $dpi 10
    rm -rf "$installed"
  done
  table_end
done
save_screenshots
finish
