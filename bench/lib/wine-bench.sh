# shellcheck shell=bash
# Sourced by the benchmarks that run Windows programs under Wine. wine_bench_setup NAME WORKDIR
# chooses the cross build this host's Wine runs (win32 where 32-bit Wine starts, else win64;
# QUIVER_WINE_ARCH forces one, QUIVER_WIN32_DIR names the build), starts a private Xvfb display
# and a Wine prefix of its own in WORKDIR/ARCH, and ends both when the script exits. It sets
# wine_arch, wine_build (the cross build's folder) and wine_work.
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/wine-env.sh
source "$bench_root/scripts/wine-env.sh"
# shellcheck source=scripts/xvfb.sh
source "$bench_root/scripts/xvfb.sh"

# wine_bench_run OUT PROGRAM [ARGS...]: runs PROGRAM under Wine and prints its output indented;
# the output goes through OUT.txt (Wine's background processes would hold a pipe open), the
# errors to OUT.err, shown if PROGRAM fails.
wine_bench_run() {
  local out=$1
  shift
  wine "$@" </dev/null >"$out.txt" 2>"$out.err" || {
    cat "$out.err" >&2
    return 1
  }
  tr -d '\r' <"$out.txt" | sed 's/^/  /'
}

# wine_bench_ratio NAME OUT OURS FLOOR: the line "NAME[ARCH]: <ours> ms / <floor> ms = <ratio>"
# from the medians that OUT.txt reports on its lines "OURS: ... median N ms" and "FLOOR: ...".
wine_bench_ratio() {
  local name=$1 out=$2
  awk -v n="$name" -v a="$wine_arch" -v o="$(wine_bench_median "$out" "$3")" -v f="$(wine_bench_median "$out" "$4")" \
    'BEGIN { printf "%s[%s]: %.1f ms / %.1f ms = %.2f\n", n, a, o, f, o / f }'
}
wine_bench_median() { tr -d '\r' <"$1.txt" | sed -n "s/^$2: .*median \([0-9.]*\) ms.*/\1/p"; }

# The variables it sets are read by the scripts that source this file.
# shellcheck disable=SC2034
wine_bench_setup() {
  local name=$1
  wine_arch=$(choose_wine_arch "${QUIVER_WINE_ARCH:-}") || { echo "$name: cannot run" >&2; return 1; }
  wine_build=$(realpath "${QUIVER_WIN32_DIR:-$bench_root/build/$wine_arch}")
  wine_work=$(realpath -m "$2")/$wine_arch
  mkdir -p "$wine_work"
  use_wine "$wine_arch" "$wine_work/wine-tools"
  export WINEPREFIX=$wine_work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$wine_work/home
  mkdir -p "$HOME"
  trap end_wine_session EXIT
  trap 'exit 130' INT TERM
  start_xvfb 190 289 "$wine_work/xvfb.log" || { echo "$name: no Xvfb display" >&2; return 1; }
  wine_session_started=1
  prepare_wine_prefix "$wine_work/wineboot.log" || {
    echo "$name: no Wine prefix (see $wine_work/wineboot.log)" >&2
    return 1
  }
}
