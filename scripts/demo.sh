#!/usr/bin/env bash
# Packs the sample library (examples/sample/library.ini) into build/demo/Sample-Setup.exe, shows
# what it holds, and installs it:
# - where Wine runs, with the installer itself. At an interactive terminal with a display you
#   click through the wizard yourself; otherwise (CI, no terminal, or no display: then on a
#   private Xvfb display) gui_driver clicks through every page, saving each one as a picture in
#   build/demo/screenshots, and the icons land in build/demo/installed;
# - elsewhere with `quiver install` into build/demo/installed.
# The Wine prefix and the home folder it links the documents folder to are the demo's own
# (build/demo). Every Wine call has a time limit, so the demo never waits forever.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
quiver=${QUIVER:-$root/build/native/quiver}
driver=${GUI_DRIVER:-$root/build/win32/gui_driver.exe}
demo=$root/build/demo
setup=$demo/Sample-Setup.exe
installed=$demo/installed
screenshots=$demo/screenshots
log=$demo/wine.log
# How long you may take to click through the wizard yourself.
interactive_seconds=${DEMO_SECONDS:-600}

mkdir -p "$demo"
"$quiver" pack examples/sample -o "$setup"
echo
"$quiver" info "$setup"
echo

list_installed() {
  echo
  echo "Installed into $1:"
  ls -l "$1"
}

install_headless() {
  rm -rf "$installed"
  "$quiver" install "$setup" "$installed"
  list_installed "$installed"
  echo
  echo "Run the installer on Windows, or here with: wine $setup"
}

interactive() {
  [[ -t 0 && -t 1 ]] || return 1
  case ${CI:-} in "" | false | 0) return 0 ;; *) return 1 ;; esac
}

if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null || [[ ! -f $driver ]]; then
  echo "Wine (or build/win32/gui_driver.exe) is not available: installing without Windows."
  install_headless
  exit 0
fi

# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
wine_started=
cleanup() {
  [[ -n $wine_started ]] && timeout 30 wineserver -k >/dev/null 2>&1
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM


export WINEPREFIX=$demo/wine-prefix WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
# Wine links the documents folder, and so the installer's default folder, to $HOME.
export HOME=$demo/home
mkdir -p "$HOME"

# Made once (about half a minute) and kept for the next demo.
prepare_prefix() {
  [[ -f $WINEPREFIX/.demo-ready ]] && return 0
  echo "Preparing a Wine prefix in $WINEPREFIX (once)..."
  rm -rf "$WINEPREFIX"
  timeout 180 wineboot -i >"$log" 2>&1 || return 1
  # Without a window manager (Xvfb) every page change would wait for one: Wine places the
  # windows itself.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1 || return 1
  timeout 120 wineserver -w
  touch "$WINEPREFIX/.demo-ready"
}

# gui_driver steps through every page of the sample's wizard, in English, saving each page.
drive_wizard() {
  local shot
  rm -rf "$installed" "$screenshots"
  mkdir -p "$screenshots"
  shot=$(winepath_of "$screenshots")
  cat >"$demo/wizard.steps" <<EOF
start --exe "$(winepath_of "$setup")"
wait-window --caption " Devices - Installation" --timeout 20000
capture --out "$shot\\1-welcome.bmp"
click --id 10029
wait-window --caption About
capture --out "$shot\\2-about.bmp"
click --id 2
wait-gone
wait-window --caption " Devices - Installation"
click --id 1
wait-window --caption " Devices - Important Information"
capture --out "$shot\\3-information.bmp"
click --id 1
wait-window --caption " Devices - User License Agreement"
tick --id 10012
capture --out "$shot\\4-agreement.bmp"
click --id 1
wait-window --caption " Devices - Destination Folder"
type --id 10014 --text "$(winepath_of "$installed")"
capture --out "$shot\\5-folder.bmp"
click --id 1
?wait-window --caption " Devices - Installing Icons"
?expect-bar --id 10016 --pos 99 --timeout 5000
?capture --out "$shot\\6-copy.bmp"
wait-window --caption " Devices - Installation Completed" --timeout 20000
capture --out "$shot\\7-completion.bmp"
click --id 2
wait-exit --code 0
# Finish has the shell open the folder in an Explorer window: close it.
?wait-window --any-program 1 --class ExplorerWClass --caption installed
?close
EOF
  echo "Driving the installer through every page (gui_driver, display $DISPLAY)..."
  LC_ALL=C.UTF-8 timeout 120 wine "$driver" script --file "$(winepath_of "$demo/wizard.steps")" \
    --out "$(winepath_of "$demo/wizard.log")" </dev/null >>"$log" 2>&1 || return 1
  local bmp
  for bmp in "$screenshots"/*.bmp; do
    [[ -e $bmp ]] || continue
    convert "$bmp" "${bmp%.bmp}.png" 2>>"$log" && rm -f "$bmp"
  done
  list_installed "$installed"
  echo
  echo "Each page of the wizard is in $screenshots:"
  ls "$screenshots"
}

# Wine maps the Unix root to drive Z:.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

# You click through the wizard; it installs where you choose (by default into the documents
# folder, which is build/demo/home here).
run_wizard_yourself() {
  echo "The installer is open on display $DISPLAY: click through it (it is ended if still open after ${interactive_seconds} s)."
  echo "Its default folder, the documents folder's 'My Icons\\Devices', is $HOME/My Icons/Devices here."
  local status=0
  timeout "$interactive_seconds" wine "$setup" </dev/null >>"$log" 2>&1 || status=$?
  ((status == 124)) && echo "The installer was still open after ${interactive_seconds} s: ended it."
  [[ -d "$HOME/My Icons/Devices" ]] && list_installed "$HOME/My Icons/Devices"
  return 0
}

# A display that does not answer is no display.
usable_display() {
  [[ -n ${DISPLAY:-} ]] || return 1
  ! command -v xdpyinfo >/dev/null || timeout 10 xdpyinfo >/dev/null 2>&1
}

own_display=
if ! usable_display; then
  if ! start_xvfb 190 289 "$demo/xvfb.log"; then
    echo "No display and no Xvfb: installing without Windows."
    install_headless
    exit 0
  fi
  own_display=1
fi
: >"$log"
wine_started=1
if ! prepare_prefix; then
  echo "Wine could not prepare its prefix (see $log): installing without Windows."
  install_headless
  exit 0
fi
if [[ -z $own_display ]] && interactive; then
  run_wizard_yourself
elif ! drive_wizard; then
  echo "The driven installation did not go through (see $demo/wizard.log): installing without Windows."
  install_headless
fi
