#!/usr/bin/env bash
# ctest's launcher for the Win32 test programs: runs one program under Wine in the environment
# that wine_runner.py prepared, and passes its exit code on. The output goes through files:
# Wine's background processes inherit the standard streams and would hold a pipe open.
set -u
if [[ -z ${WINEPREFIX:-} || -z ${DISPLAY:-} ]]; then
  echo "run-under-wine: WINEPREFIX or DISPLAY unset; run the tests through tests/wine/wine_runner.py" >&2
  exit 2
fi
out=$(mktemp) || exit 2
err=$(mktemp) || exit 2
wine "$@" </dev/null >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
