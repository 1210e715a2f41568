# shellcheck shell=bash
# Sourced by the benchmarks that compare with NSIS. nsis_installer ICONS OUT TITLE [TARGET] writes
# OUT.nsi and makes OUT.exe with makensis: an NSIS installer of every .ico file in the folder ICONS,
# as an author would write it with the Modern UI 2 (welcome, folder, copy pages) and zlib, for
# TARGET (x86-unicode by default; amd64-unicode for 64-bit Wine). makensis's output goes to OUT.log.
nsis_installer() {
  local icons=$1 out=$2 title=$3 target=${4:-x86-unicode}
  cat >"$out.nsi" <<NSI
Unicode true
Target $target
SetCompressor zlib
!include "MUI2.nsh"
Name "$title"
OutFile "$out.exe"
InstallDir "\$DOCUMENTS\\My Icons\\$title"
RequestExecutionLevel user
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
Section
  SetOutPath "\$INSTDIR"
  File "$icons/*.ico"
SectionEnd
NSI
  makensis -V1 "$out.nsi" >"$out.log" 2>&1
}
