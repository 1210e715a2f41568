#!/usr/bin/env bash
# The first window a user sees, and the memory an installation takes, as the library grows: the
# first 350, 2,000 and 7,000 icons of Debian's Papirus theme (bench/lib/papirus-library.sh: each
# an ICO of 16, 24, 32, 48 px and a 256 px PNG image, as quiver ico makes them), one installer each.
#
# First window: the time from starting the installer to its welcome page on the screen, wholly
# painted, under Wine, against the same for a program that shows one empty dialog
# (bench/empty_dialog_win32.cpp); first_window_win32.exe starts the two in turns, median of RUNS.
# Where makensis is installed, an NSIS installer (Modern UI 2, zlib) of the same ICO files, built for
# the same architecture, is timed too. Peak memory: a whole installation driven
# by gui_driver (welcome, folder, copy, completion), and the largest resident set of the Wine
# process that ran it. Prints
#   first-window-N[ARCH]: <installer ms> / <empty dialog ms> = <ratio>
#   first-window-nsis-N[ARCH]: <installer ms> / <NSIS installer ms> = <ratio>   (with makensis)
#   first-window-growth[ARCH]: <ms at the largest> / <ms at the smallest> = <ratio>
#   install-peak-N[ARCH]: <peak MiB> / <installer MiB> = <ratio>
#   install-peak-growth[ARCH]: <peak MiB at the largest> / <peak MiB at the smallest> = <ratio>
# where ARCH is the cross build that ran (see bench/lib/wine-bench.sh).
# Usage: bash bench/first_window.sh [QUIVER] [WORKDIR]   (WORKDIR keeps the libraries, installers
# and the prefix; QUIVER_BENCH_SIZES="350 2000 7000", QUIVER_BENCH_RUNS=5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quiver=$(realpath "${1:-$root/build/native/quiver}")
work=$(realpath -m "${2:-$root/build/bench-wine}")
runs=${QUIVER_BENCH_RUNS:-5}
read -r -a sizes <<<"${QUIVER_BENCH_SIZES:-350 2000 7000}"
# shellcheck source=bench/lib/papirus-library.sh
source "$root/bench/lib/papirus-library.sh"
# shellcheck source=bench/lib/nsis-installer.sh
source "$root/bench/lib/nsis-installer.sh"
# shellcheck source=bench/lib/wine-bench.sh
source "$root/bench/lib/wine-bench.sh"
mkdir -p "$work/papirus"
largest=0
for n in "${sizes[@]}"; do ((n > largest)) && largest=$n; done
papirus_icos "$work/papirus" "$largest" "$quiver"
for n in "${sizes[@]}"; do papirus_icos "$work/papirus" "$n" "$quiver"; done

wine_bench_setup first-window "$work"
for program in quiver-stub.exe first_window_win32.exe empty_dialog_win32.exe gui_driver.exe; do
  [[ -f $wine_build/$program ]] || { echo "first-window: $wine_build/$program is missing (make build)" >&2; exit 1; }
done

# NSIS for the same architecture as the cross build that runs (its amd64 stubs under 64-bit Wine).
nsis=
nsis_target=x86-unicode
[[ $wine_arch == win64 ]] && nsis_target=amd64-unicode
if command -v makensis >/dev/null; then
  nsis=1
else
  echo "  NSIS: not timed: makensis is not installed (make bench installs it)"
fi

# median_of NAME FILE: the median that first_window_win32's report gives for NAME.
median_of() { wine_bench_median "${2%.txt}" "$1"; }

# peak_install N: drives a whole installation of papirus-N.exe and prints the largest resident set
# (VmHWM, KiB) of the Wine process that ran it, read until it ends.
peak_install() {
  local n=$1 exe=$wine_work/papirus-$1.exe destination=$wine_work/installed-$1 steps=$wine_work/install-$1.steps
  rm -rf "$destination"
  local title="Papirus $n"
  cat >"$steps" <<EOF
start --exe "$(win_path "$exe")"
wait-window --caption " $title - Installation" --timeout 60000
expect-state --id IDC_NEXT_BUTTON --enabled 1 --timeout 120000
click --id IDC_NEXT_BUTTON
wait-window --caption " $title - Destination Folder" --timeout 20000
type --id IDC_FOLDER_EDIT --text "$(win_path "$destination")"
click --id IDC_NEXT_BUTTON
wait-window --caption " $title - Installation Completed" --timeout 600000
click --id IDC_CANCEL_BUTTON
wait-exit --code 0 --timeout 30000
EOF
  wine "$wine_build/gui_driver.exe" script --file "$(win_path "$steps")" --out "$(win_path "$wine_work/install-$n.log")" \
    --pid-file "$(win_path "$wine_work/install-$n.pid")" </dev/null >/dev/null 2>&1 &
  local driver=$! pid= hwm=0 line
  # The installer's Wine process is the one whose command line names its file.
  while kill -0 "$driver" 2>/dev/null; do
    [[ -n $pid ]] || pid=$(pgrep -f "papirus-$n\.exe\$" | head -n 1 || true)
    if [[ -n $pid ]] && line=$(grep VmHWM "/proc/$pid/status" 2>/dev/null); then
      hwm=$(awk '{ print $2 }' <<<"$line")
    fi
    sleep 0.2
  done
  wait "$driver" || { echo "install-peak: the installation of $n icons did not complete ($wine_work/install-$n.log)" >&2; return 1; }
  local installed
  installed=$(find "$destination" -name '*.ico' | wc -l)
  ((installed == n)) || { echo "install-peak: $installed of $n files installed" >&2; return 1; }
  echo "$hwm"
}

declare -A ours floor paired nsis_ms peak
for n in "${sizes[@]}"; do
  installer=$wine_work/papirus-$n.exe
  if [[ ! -f $installer || $installer -ot $wine_build/quiver-stub.exe || $installer -ot $quiver ]]; then
    "$quiver" pack "$work/papirus/ico-$n" -o "$installer" --stub "$wine_build/quiver-stub.exe" --title "Papirus $n" --quiet
  fi
  echo "  $n icon files: installer of $(stat -c %s "$installer") bytes; $(wine_arch_program "$wine_arch")"
  wine_bench_run "$wine_work/first-window-$n" "$wine_build/first_window_win32.exe" "$(win_path "$installer")" \
    "$(win_path "$wine_build/empty_dialog_win32.exe")" "$runs" || exit 1
  ours[$n]=$(median_of installer "$wine_work/first-window-$n.txt")
  floor[$n]=$(median_of empty-dialog "$wine_work/first-window-$n.txt")
  if [[ -n $nsis ]] && nsis_installer "$work/papirus/ico-$n" "$wine_work/nsis-$n" "Papirus $n" "$nsis_target"; then
    echo "  NSIS installer of $(stat -c %s "$wine_work/nsis-$n.exe") bytes"
    wine_bench_run "$wine_work/first-window-nsis-$n" "$wine_build/first_window_win32.exe" "$(win_path "$installer")" \
      "$(win_path "$wine_work/nsis-$n.exe")" "$runs" || exit 1
    # Both from the same turns, so that both saw the same load.
    paired[$n]=$(median_of installer "$wine_work/first-window-nsis-$n.txt")
    nsis_ms[$n]=$(median_of empty-dialog "$wine_work/first-window-nsis-$n.txt")
  fi
  peak[$n]=$(peak_install "$n") || exit 1
done

ratio() { awk -v n="$1" -v a="$wine_arch" -v o="$2" -v f="$3" -v u="$4" 'BEGIN { printf "%s[%s]: %.1f %s / %.1f %s = %.2f\n", n, a, o, u, f, u, o / f }'; }
smallest=${sizes[0]}
for n in "${sizes[@]}"; do
  ratio "first-window-$n" "${ours[$n]}" "${floor[$n]}" ms
  [[ -n ${nsis_ms[$n]:-} ]] && ratio "first-window-nsis-$n" "${paired[$n]}" "${nsis_ms[$n]}" ms
done
ratio first-window-growth "${ours[$largest]}" "${ours[$smallest]}" ms
for n in "${sizes[@]}"; do
  ratio "install-peak-$n" "$(awk -v k="${peak[$n]}" 'BEGIN { print k / 1024 }')" \
    "$(stat -c %s "$wine_work/papirus-$n.exe" | awk '{ print $1 / 1048576 }')" MiB
done
ratio install-peak-growth "$(awk -v k="${peak[$largest]}" 'BEGIN { print k / 1024 }')" \
  "$(awk -v k="${peak[$smallest]}" 'BEGIN { print k / 1024 }')" MiB
