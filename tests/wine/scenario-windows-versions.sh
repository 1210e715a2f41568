#!/usr/bin/env bash
# A whole installation with Wine reporting Windows XP, 7, 10 and 98 to the installer: the wizard
# runs from the welcome page to the completion page and every entry is written byte for byte.
# Start-up picks the window-class call by the reported version (its rule has a table test of its
# own, window_class_call_test): the NT family takes the plain call, Windows 98 the extended one.
# Windows 10 reports itself as 6.2 to a program whose manifest does not declare it, as Windows
# does.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

make_library || fail "cannot make the library"
pack_installer versions "$work/library" --title Versions || finish
installer=$(win_path "$work/versions.exe")
walk_in Versions

# set_windows_version NAME: what Wine reports to the programs started from now on.
set_windows_version() {
  timeout 60 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >>"$driver_log" 2>&1 ||
    fail "cannot make Wine report $1"
}
trap 'timeout 60 wine reg delete "HKCU\\Software\\Wine" /v Version /f >/dev/null 2>&1' EXIT

# Wine's name for the version|what GetVersion then says|its family
versions=("winxp|5.1|nt" "win7|6.1|nt" "win10|6.2|nt" "win98|4.10|9x")
table_begin "Windows versions"
for row in "${versions[@]}"; do
  IFS='|' read -r version reported family <<<"$row"
  set_windows_version "$version"
  destination=$work/installed-$version
  drive en_US.UTF-8 "$version: the whole wizard" "install-$version" <<STEPS
expect-windows-version --family $family --version $reported
$(open_wizard "$installer")
$(next_page folder)
$(install_into "$(win_path "$destination")")
$(finish_wizard "installed-$version")
STEPS
  if cmp -s "$destination/Red.ico" "$work/library/Red.ico" && cmp -s "$destination/Blue.ico" "$work/library/Blue.ico"; then
    pass "$version: every entry written byte for byte"
  else
    fail "$version: the installed files differ from the library"
  fi
done
table_end
finish
