#!/usr/bin/env bash
# One UTF-8 licence file with French, Russian and Chinese sections: quiver pack stores each
# section in its language's code page (1252, 1251, 936), so that each language's agreement page
# shows its own section exactly, in its own script. Each page is saved as a screenshot.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

root=$(cd "$(dirname "$0")/../.." && pwd)
french="Ces icônes sont à vous : utilisez-les, copiez-les et modifiez-les librement, « sans garantie »."
russian="Эти значки ваши: используйте, копируйте и изменяйте их свободно, без каких-либо гарантий."
chinese="这些图标归您所有：您可以自由使用、复制和修改它们，不提供任何担保。"
english="These icons are yours: use, copy and change them freely, without any warranty."
cat >"$work/license.txt" <<EOF
#iffrench
$french
#endif
#ifrussian
$russian
#endif
#ifchinese
$chinese
#endif
#ifenglish
$english
#endif
EOF
pack_installer licence "$root/examples/sample/icons" --title "Desk Icons" --license "$work/license.txt" || finish

# locale|tag|welcome caption|agreement caption|the section it shows
languages=(
  "fr_FR.UTF-8|fr|Installation|Licence d'utilisation|$french"
  "ru_RU.UTF-8|ru|Установка|Лицензионное соглашение|$russian"
  "zh_CN.UTF-8|zh|安装|用户许可协议|$chinese"
  "en_US.UTF-8|en|Installation|User License Agreement|$english"
)
for language in "${languages[@]}"; do
  IFS='|' read -r locale tag welcome caption text <<<"$language"
  drive "$locale" "agreement page under $locale shows its own section" "agreement-$tag" <<EOF
start --exe "$(win_path "$work/licence.exe")"
wait-window --caption " Desk Icons - $welcome"
click --id 1
wait-window --caption " Desk Icons - $caption"
expect-text --id 10010 --escaped "$text\\\\r\\\\n"
expect-state --id 1 --enabled 0
capture --out "$(win_path "$work/authoring-licence-$tag.bmp")"
click --id 2
wait-exit --code 0
EOF
done
save_screenshots
finish
