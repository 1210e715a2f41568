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
      # The server that answers must be ours: when two start at once on a number, the one that
      # loses gives up while the other answers, and a display borrowed so would vanish under us
      # when its owner stops it (its programs then die, Wine's with exit code 1). Its lock file
      # names the owner.
      if xdpyinfo -display ":$display" >/dev/null 2>&1; then
        [[ $(tr -d ' \n' <"/tmp/.X$display-lock" 2>/dev/null) == "$xvfb_pid" ]] || break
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
