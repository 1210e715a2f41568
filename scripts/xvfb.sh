# shellcheck shell=bash
# Sourced: start_xvfb FIRST LAST LOG [SIZE] starts Xvfb (a SIZE screen, 1024x768 unless given) on
# the first free display number in FIRST..LAST, exports DISPLAY and leaves its pid in xvfb_pid
# (the caller stops it by that pid).
xvfb_pid=
start_xvfb() {
  local first=$1 last=$2 log=$3 size=${4:-1024x768} display tries
  command -v Xvfb >/dev/null && command -v xdpyinfo >/dev/null || return 1
  for display in $(seq "$first" "$last"); do
    [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    for ((tries = 0; tries < 100; tries++)); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if xdpyinfo -display ":$display" >/dev/null 2>&1; then
        export DISPLAY=:$display
        return 0
      fi
      sleep 0.1
    done
    # Lost a race for this display number, or it never came up: try the next one.
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  return 1
}
