#!/usr/bin/env bash
# The installer runs from Windows 2000 on. With Wine reporting Windows XP, 7 and 10 it runs the
# whole wizard and every entry is written byte for byte (Windows 10 reports itself as 6.2 to a
# program whose manifest does not declare it, as Windows does). Reporting Windows 98 or NT 4.0 it
# shows one message box, in the user's language, saying the system is too old, and ends with exit
# code 1 having written nothing. Wine has the wide calls whatever version it reports, so these runs
# check what the installer decides from the version, not that Windows 98 could run it; the box
# itself is drawn through the ANSI calls Windows 98 has.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

make_library || fail "cannot make the library"
pack_installer versions "$work/library" --title Versions || finish
installer=$(win_path "$work/versions.exe")

# set_windows_version NAME: what Wine reports to the programs started from now on.
set_windows_version() {
  timeout 60 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >>"$driver_log" 2>&1 ||
    fail "cannot make Wine report $1"
}
trap 'timeout 60 wine reg delete "HKCU\\Software\\Wine" /v Version /f >/dev/null 2>&1' EXIT

# Wine's name for the version|what GetVersion then says|its family|the language the user has
versions=("winxp|5.1|nt|en" "win7|6.1|nt|en" "win10|6.2|nt|en" "win98|4.10|9x|en" "win98|4.10|9x|ru"
  "nt40|4.0|nt|en")
table_begin "Windows versions"
for row in "${versions[@]}"; do
  IFS='|' read -r version reported family tag <<<"$row"
  set_windows_version "$version"
  destination=$work/installed-$version-$tag
  if [[ $version == win98 || $version == nt40 ]]; then
    drive "${language[$tag:locale]}" "$version, $tag: one box saying the system is too old, exit code 1" \
      "old-$version-$tag" <<STEPS
expect-windows-version --family $family --version $reported
start --exe "$installer"
wait-window --class #32770 --caption "${language[$tag:window_name]}" --timeout 20000
expect-text --id MESSAGE_BOX_TEXT --escaped "${language[$tag:old_windows]}"
expect-windows --count 1
capture --out "$(win_path "$work/old-windows-$version-$tag.bmp")"
click --id IDOK
wait-exit --code 1 --timeout 20000
STEPS
    continue
  fi
  walk_in Versions "$tag"
  drive_clears=("$destination")
  drive "${language[$tag:locale]}" "$version: the whole wizard" "install-$version" <<STEPS
expect-windows-version --family $family --version $reported
$(open_wizard "$installer")
$(next_page folder)
$(install_into "$(win_path "$destination")")
$(finish_wizard "installed-$version-$tag")
STEPS
  if cmp -s "$destination/Red.ico" "$work/library/Red.ico" && cmp -s "$destination/Blue.ico" "$work/library/Blue.ico"; then
    pass "$version: every entry written byte for byte"
  else
    fail "$version: the installed files differ from the library"
  fi
done
table_end
save_screenshots
finish
