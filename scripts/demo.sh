#!/usr/bin/env bash
# Packs the sample library (examples/sample/library.ini) into build/demo/Sample-Setup.exe, shows
# what it holds, and installs it:
# - where Wine runs, with the installer itself. At an interactive terminal with a display you
#   click through the wizard yourself; otherwise (CI, no terminal, or no display) gui_driver
#   clicks through every page on a private Xvfb display, saving each one as a picture in
#   build/demo/screenshots, and the icons land in build/demo/installed. Where this host's Wine
#   runs only 64-bit programs (see scripts/wine-env.sh), the wizard is the same program built
#   for x86-64, packed with the same library;
# - elsewhere, or when the wizard did not install, with `quiver install` into build/demo/installed.
# Exit code 0 exactly when the sample was installed (checked against what `quiver install`
# writes). The demo leaves nothing running: its Xvfb and its wineserver are ended by pid on every
# path, Ctrl-C included, and listed in build/demo/processes for whoever wants to check.
# DEMO_MODE=auto (default), drive, interactive or headless forces a path; DEMO_SECONDS bounds
# the interactive run (600); DEMO_DIR moves everything out of build/demo; GUI_DRIVER names another
# gui_driver.exe.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
# shellcheck source=scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
# The wizard's walks and captions, as the Wine scenarios drive it.
# shellcheck source=tests/wine/languages.sh
source "$root/tests/wine/languages.sh"
# shellcheck source=tests/wine/walks.sh
source "$root/tests/wine/walks.sh"

quiver=${QUIVER:-$root/build/native/quiver}
demo=${DEMO_DIR:-$root/build/demo}
mode=${DEMO_MODE:-auto}
interactive_seconds=${DEMO_SECONDS:-600}
setup=$demo/Sample-Setup.exe
installed=$demo/installed
reference=$demo/reference
screenshots=$demo/screenshots
processes=$demo/processes
log=$demo/wine.log

case $mode in
  auto | drive | interactive | headless) ;;
  *) echo "demo: DEMO_MODE must be auto, drive, interactive or headless" >&2; exit 2 ;;
esac
mkdir -p "$demo"
: >"$processes"
: >"$log"

trap end_wine_session EXIT
trap 'echo; echo "demo: interrupted"; exit 130' INT TERM

# run_bounded SECONDS COMMAND...: runs COMMAND with a time limit, its output to the log, Ctrl-C
# answered at once; its exit code. (Only the command writes to the log, not the demo's messages.)
# shellcheck disable=SC2317  # run through run_in_session
bounded_to_log() { timeout "$1" "${@:2}" </dev/null >>"$log" 2>&1; }
run_bounded() { run_in_session bounded_to_log "$@"; }

list_installed() {
  echo
  echo "Installed into $1:"
  ls -l "$1"
}

# The sample counts as installed in FOLDER when it holds exactly what `quiver install` writes.
sample_installed_in() { [[ -d $1 ]] && diff -r "$reference" "$1" >/dev/null 2>&1; }

install_headless() {
  rm -rf "$installed"
  "$quiver" install "$setup" "$installed" || return 1
  list_installed "$installed"
  echo
  echo "Run the installer on Windows, or here with: wine $setup"
}

# gui_driver steps through every page of the sample's wizard, in English, saving each page.
drive_wizard() {
  local installer=$1 driver=$2 shot
  rm -rf "$installed" "$screenshots"
  mkdir -p "$screenshots"
  shot=$(win_path "$screenshots")
  walk_in Devices
  cat >"$demo/wizard.steps" <<EOF
$(open_wizard "$(win_path "$installer")" --timeout 20000)
capture --out "$shot\\1-welcome.bmp"
$(open_about)
capture --out "$shot\\2-about.bmp"
$(close_about)
$(next_page information)
capture --out "$shot\\3-information.bmp"
$(next_page agreement)
$(accept_agreement)
capture --out "$shot\\4-agreement.bmp"
$(next_page folder)
$(type_folder "$(win_path "$installed")")
capture --out "$shot\\5-folder.bmp"
click --id IDC_NEXT_BUTTON
?$(wait_page copy)
?expect-bar --id IDC_COPY_PROGRESS --pos 99 --timeout 5000
?capture --out "$shot\\6-copy.bmp"
$(wait_page completion --timeout 20000)
capture --out "$shot\\7-completion.bmp"
$(close_wizard)
# Finish has the shell open the folder in an Explorer window: close it.
$(maybe_close_explorer installed)
EOF
  echo "Driving the installer through every page (gui_driver, display $DISPLAY)..."
  LC_ALL=C.UTF-8 run_bounded 120 wine "$driver" script --file "$(win_path "$demo/wizard.steps")" \
    --out "$(win_path "$demo/wizard.log")" || return 1
  local bmp
  for bmp in "$screenshots"/*.bmp; do
    [[ -e $bmp ]] || continue
    convert "$bmp" "${bmp%.bmp}.png" 2>>"$log" && rm -f "$bmp"
  done
  sample_installed_in "$installed" || return 1
  list_installed "$installed"
  echo
  echo "Each page of the wizard is in $screenshots:"
  ls "$screenshots"
}

# You click through the wizard; the demo looks for the sample in the default folder (the
# documents folder's 'My Icons\Devices', which is $HOME/My Icons/Devices here).
run_wizard_yourself() {
  local installer=$1 folder="$HOME/My Icons/Devices" status=0
  rm -rf "$folder"
  echo "The installer is open on display $DISPLAY: click through it (it is ended if still open after ${interactive_seconds} s)."
  echo "Its default folder is $folder."
  run_bounded "$interactive_seconds" wine "$installer" || status=$?
  ((status == 124)) && echo "The installer was still open after ${interactive_seconds} s: ended it."
  if sample_installed_in "$folder"; then
    list_installed "$folder"
    return 0
  fi
  echo "The sample was not installed into $folder."
  return 1
}

# A display that answers, and a person at a terminal to use it.
interactive() {
  [[ -t 0 && -t 1 && -n ${DISPLAY:-} ]] || return 1
  case ${CI:-} in "" | false | 0) ;; *) return 1 ;; esac
  ! command -v xdpyinfo >/dev/null || timeout 10 xdpyinfo >/dev/null 2>&1
}

# The wizard under Wine: 0 when it installed the sample.
install_with_wine() {
  local arch installer driver
  if ! arch=$(choose_wine_arch "${QUIVER_WINE_ARCH:-}" 2>"$demo/wine-arch.err"); then
    echo "Wine cannot run here ($(cat "$demo/wine-arch.err"))."
    return 1
  fi
  installer=$setup
  driver=${GUI_DRIVER:-$root/build/$arch/gui_driver.exe}
  if [[ $arch == win64 ]]; then
    # The installer that ships is a 32-bit program, which this host cannot run.
    installer=$demo/Sample-Setup-win64.exe
    "$quiver" pack examples/sample -o "$installer" --stub "$root/build/win64/quiver-stub.exe" --quiet || return 1
    echo "This host's Wine runs only 64-bit programs: the wizard is the same installer built for x86-64."
  fi
  if [[ ! -f $driver ]]; then
    echo "$driver is missing (make build)."
    return 1
  fi
  use_wine "$arch" "$demo/wine-tools/$arch"
  export WINEPREFIX=$demo/wine-prefix-$arch WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
  # Wine links the documents folder, and so the installer's default folder, to $HOME.
  export HOME=$demo/home
  mkdir -p "$HOME"

  local yourself=
  if [[ $mode == interactive ]] || { [[ $mode == auto ]] && interactive; }; then
    yourself=1
  fi
  # Driven runs always get a display of their own; you click on yours when there is one.
  if [[ -z $yourself || -z ${DISPLAY:-} ]]; then
    if ! start_xvfb 190 289 "$demo/xvfb.log"; then
      echo "No Xvfb display could be started."
      return 1
    fi
    echo "xvfb $xvfb_pid" >>"$processes"
  fi
  wine_session_started=1
  if [[ ! -f $WINEPREFIX/.quiver-ready ]]; then
    echo "Preparing a Wine prefix in $WINEPREFIX (once)..."
    if ! run_in_session prepare_wine_prefix "$demo/wineboot.log"; then
      echo "Wine could not prepare its prefix (see $demo/wineboot.log)."
      return 1
    fi
  fi
  local server
  server=$(start_wineserver) || { echo "The wineserver did not start."; return 1; }
  echo "wineserver $server" >>"$processes"
  if [[ -n $yourself ]]; then
    run_wizard_yourself "$installer"
  elif ! drive_wizard "$installer" "$driver"; then
    echo "The driven installation did not go through (see $demo/wizard.log)."
    return 1
  fi
}

"$quiver" pack examples/sample -o "$setup" || exit 1
echo
"$quiver" info "$setup"
echo
rm -rf "$reference"
"$quiver" install "$setup" "$reference" >"$demo/reference.log" || exit 1

if [[ $mode != headless ]] && install_with_wine; then
  exit 0
fi
[[ $mode == interactive ]] && exit 1
[[ $mode == headless ]] || echo "Installing without Windows instead."
install_headless || exit 1
sample_installed_in "$installed" || exit 1
exit 0
