#!/usr/bin/env bash
# `make demo` on each of its paths: the driven wizard, the interactive run (nobody clicks, so it
# is ended by its time limit), the headless install, Ctrl-C in the middle of the wizard, and a
# wizard run that fails (a gui_driver that cannot start) and falls back to the headless install.
# Each must exit 0 exactly when the sample was installed, and leave none of the processes it
# started running: the Xvfb and wineserver pids it lists in its processes file are checked after
# it ends. Runs in build/demo-test, so a demo of your own in build/demo is left alone.
# Needs `make build` first.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export DEMO_DIR=$root/build/demo-test
processes=$DEMO_DIR/processes
failures=0
fail() { echo "  FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "  ok: $*"; }

# A pid still names a live Xvfb or wineserver (a zombie has ended; a reused pid is another program).
alive() {
  local pid=$1 state comm
  [[ -r /proc/$pid/stat ]] || return 1
  read -r _ comm state _ <"/proc/$pid/stat" 2>/dev/null || return 1
  [[ $state != Z && $comm =~ ^\((Xvfb|wineserver.*)\)$ ]]
}

# check NAME EXPECTED-EXIT STATUS: the exit code, the files, and no survivor.
check() {
  local name=$1 expected=$2 status=$3 kind pid survivors=()
  if [[ $expected == 0 && $status == 0 ]]; then
    pass "$name: exit code 0"
  elif [[ $expected != 0 && $status != 0 ]]; then
    pass "$name: exit code $status (nothing installed)"
  else
    fail "$name: exit code $status, expected $( ((expected)) && echo "a failure" || echo 0)"
  fi
  while read -r kind pid; do
    alive "$pid" && survivors+=("$kind $pid")
  done <"$processes"
  if ((${#survivors[@]})); then
    fail "$name: still running: ${survivors[*]}"
    for kind in "${survivors[@]}"; do kill "${kind#* }" 2>/dev/null; done
  else
    pass "$name: nothing left running ($(tr '\n' ' ' <"$processes"))"
  fi
}

# listed KIND: the processes file names a KIND the demo started.
listed() { grep -q "^$1 " "$processes"; }

# demo LOG [VAR=VALUE...]: make demo in a session of its own (so that a signal can reach its
# whole process group) with no display and no terminal, as CI runs it; its exit code.
demo() {
  local log=$1
  shift
  env -u DISPLAY "$@" setsid -w make --no-print-directory -C "$root" demo </dev/null >"$log" 2>&1
}

mkdir -p "$DEMO_DIR"
work=$DEMO_DIR/tests
rm -rf "$work"
mkdir -p "$work"

echo "demo-test: driven wizard"
demo "$work/drive.log"
status=$?
check "driven wizard" 0 $status
if ! listed xvfb || ! listed wineserver; then
  fail "driven wizard: the demo did not run the wizard ($(tail -n 3 "$work/drive.log"))"
fi
grep -q "Each page of the wizard is in" "$work/drive.log" || fail "driven wizard: no screenshots listed"

echo "demo-test: interactive run that nobody finishes"
demo "$work/interactive.log" DEMO_MODE=interactive DEMO_SECONDS=6
check "interactive run, ended by its time limit" 1 $?
grep -q "still open after 6 s" "$work/interactive.log" || fail "interactive run: not ended by its time limit"

echo "demo-test: headless install"
demo "$work/headless.log" DEMO_MODE=headless
check "headless" 0 $?
listed xvfb && fail "headless: started an Xvfb"

echo "demo-test: Ctrl-C while the wizard is open"
# A command started with & ignores SIGINT unless told otherwise, as would everything it starts.
env -u DISPLAY --default-signal=INT DEMO_MODE=interactive DEMO_SECONDS=120 setsid -w make --no-print-directory -C "$root" demo \
  </dev/null >"$work/interrupt.log" 2>&1 &
demo_pid=$!
for ((tries = 0; tries < 600; tries++)); do
  listed wineserver && break
  sleep 0.1
done
sleep 2
# setsid made make the leader of a process group of its own: Ctrl-C reaches that whole group.
kill -INT -- "-$demo_pid" 2>/dev/null
started=$SECONDS
wait "$demo_pid"
status=$?
((SECONDS - started <= 30)) || fail "Ctrl-C: the demo took $((SECONDS - started)) s to end"
check "Ctrl-C" 1 $status
grep -q "interrupted" "$work/interrupt.log" || fail "Ctrl-C: the demo did not see the interrupt"

echo "demo-test: the wizard fails, the headless install takes over"
demo "$work/failure.log" DEMO_MODE=drive GUI_DRIVER="$root/README.md"
check "failed wizard, headless fallback" 0 $?
grep -q "did not go through" "$work/failure.log" || fail "failed wizard: the failure was not reported"

if ((failures)); then
  echo "demo-test: $failures check(s) failed (logs in $work)"
  exit 1
fi
echo "demo-test: all passed"
