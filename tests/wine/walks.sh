# shellcheck shell=bash
# The walks through the wizard that the scenarios and the demo share, as gui_driver steps (see
# gui_driver.cpp) written to standard output, for a scenario to put among the steps it drives.
# They speak of the installer that `walk_in TITLE [TAG]` names: its title and the language of its
# pages (English unless TAG says otherwise; the captions are in languages.sh, sourced first).
# Pages: welcome, information, agreement, folder, copy, completion, error.

# step ACTION [--OPTION VALUE]...: one gui_driver step, every value quoted as the driver reads it
# (\" and \\ inside quotes), so that a title, a text or a path with spaces, quotes or a final
# backslash passes whole; no scenario quotes a value itself.
step() {
  local line=$1 value
  shift
  while (($# >= 2)); do
    value=${2//\\/\\\\}
    line+=" $1 \"${value//\"/\\\"}\""
    shift 2
  done
  echo "$line"
}

walk_title=
walk_tag=en
# walk_in TITLE [TAG]: the installer the next steps are about.
walk_in() {
  walk_title=$1
  walk_tag=${2:-en}
}

# wait_page PAGE [OPTION VALUE...]: the page shows up (with wait-window options, e.g. --timeout).
wait_page() {
  local caption=${language[$walk_tag:$1]:-}
  if [[ -z $caption ]]; then
    echo "no-such-page --page $1 --language $walk_tag"  # gui_driver stops at it: a bad step
    return
  fi
  shift
  step wait-window --caption " $walk_title - $caption" "$@"
}

# open_wizard EXE [--text-fit REPORT] [--timeout MS]: starts the installer (EXE a Windows path),
# measuring its texts with --text-fit, and waits for its welcome page and its Install button,
# --timeout MS long each.
open_wizard() {
  local exe=$1 start=() wait=()
  shift
  while (($# >= 2)); do
    if [[ $1 == --timeout ]]; then wait+=("$1" "$2"); else start+=("$1" "$2"); fi
    shift 2
  done
  step start --exe "$exe" "${start[@]}"
  wait_page welcome "${wait[@]}"
  # Install waits until the whole package has been read and checked.
  step expect-state --id IDC_NEXT_BUTTON --enabled 1 "${wait[@]}"
}

# next_page PAGE [OPTION VALUE...]: Next (Install on the welcome page) leads to PAGE.
next_page() {
  echo "click --id IDC_NEXT_BUTTON"
  wait_page "$@"
}

# back_page PAGE: Back (Try Again on the error page) leads to PAGE.
back_page() {
  echo "click --id IDC_BACK_BUTTON"
  wait_page "$1"
}

# accept_agreement: the agreement page's check box is ticked, which lets Next go on.
accept_agreement() { echo "tick --id IDC_AGREE_CHECK"; }

# walk_to PAGE...: Next page by page through the pages named; leaving the agreement page, its
# box is ticked first.
walk_to() {
  local page previous=
  for page in "$@"; do
    [[ $previous == agreement ]] && accept_agreement
    next_page "$page"
    previous=$page
  done
}

# type_folder PATH: the folder page's folder becomes PATH (a Windows path), typed.
type_folder() { step type --id IDC_FOLDER_EDIT --text "$1"; }

# install_into PATH [PAGE]: from the folder page, into PATH, on to PAGE (completion) once the
# files are copied.
install_into() {
  type_folder "$1"
  next_page "${2:-completion}" --timeout 20000
}

# close_wizard [MS]: Cancel (Finish on the completion page) ends the program with exit code 0;
# MS, when given, is how many milliseconds it may take to end.
# shellcheck disable=SC2120  # MS is optional
close_wizard() {
  echo "click --id IDC_CANCEL_BUTTON"
  echo "wait-exit --code 0${1:+ --timeout $1}"
}

# close_explorer NAME: Finish had the shell open the folder NAME in an Explorer window, which
# would cover the next pages: it is closed. Wine's shell, starting a new Explorer right after the
# last one closed, has taken more than 10 s under load: it gets 30.
close_explorer() {
  step wait-window --any-program 1 --class ExplorerWClass --caption "$1" --timeout 30000
  echo "close"
  echo "wait-gone"
}

# maybe_close_explorer NAME [OPTION VALUE...]: the same, if the window shows up (wait-window
# options, e.g. --timeout).
maybe_close_explorer() {
  local name=$1
  shift
  step '?wait-window' --any-program 1 --class ExplorerWClass --caption "$name" "$@"
  echo "?close"
}

# finish_wizard NAME: Finish ends the program with exit code 0, and the Explorer window it opens
# on the folder NAME is closed.
finish_wizard() {
  close_wizard
  close_explorer "$1"
}

# open_about: the welcome page's About button opens the About box.
open_about() {
  echo "click --id IDC_ABOUT_BUTTON"
  step wait-window --caption "${language[$walk_tag:about]}"
}

# startup_error_box MS: within MS milliseconds the start-up error box opens, alone, under the
# program's name with the start-up error, both in the walk's language; OK ends the program with
# exit code 0. In a right-to-left language the text reads right to left: its first line, the
# shorter, ends at the box's right edge.
startup_error_box() {
  step wait-window --class '#32770' --caption "${language[$walk_tag:window_name]}" --timeout "$1"
  step expect-text --id MESSAGE_BOX_TEXT --escaped "${language[$walk_tag:startup_error]}"
  if [[ ${language[$walk_tag:direction]} == rtl ]]; then
    echo "expect-ink --rect MESSAGE_BOX_TEXT.right-24,MESSAGE_BOX_TEXT.top,MESSAGE_BOX_TEXT.right,MESSAGE_BOX_TEXT.top+12"
  fi
  echo "expect-windows --count 1"
  echo "click --id IDOK"
  echo "wait-exit --code 0 --timeout 20000"
}

# install_whole EXE FOLDER CAPTURE: from the welcome page (captured to CAPTURE) through the pages
# to the folder page, into FOLDER, then Finish, and the Explorer window it opens on the folder
# closed. EXE, FOLDER and CAPTURE are Windows paths; the walk's installer has no texts.
install_whole() {
  open_wizard "$1"
  step capture --out "$3"
  next_page folder
  install_into "$2"
  finish_wizard "${2##*\\}"
}

# close_about: its OK button closes it, back to the welcome page.
close_about() {
  echo "click --id IDC_CANCEL_BUTTON"
  echo "wait-gone"
  wait_page welcome
}

# scroll_preview_list INDEX: the welcome page's list shows item INDEX first (LB_SETTOPINDEX).
scroll_preview_list() { echo "send --id IDC_PREVIEW_LIST --msg 0x197 --wparam $1"; }

# cell_picture INDEX: where the welcome page draws the 48-pixel picture of list item INDEX.
cell_picture() {
  local item="IDC_PREVIEW_LIST[$1]"
  echo "$item.left+8,$item.top+6,$item.left+56,$item.top+54"
}
