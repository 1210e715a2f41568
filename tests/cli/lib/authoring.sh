# shellcheck shell=bash
# Shared set-up of the authoring tests (sourced): the work folder, a failure helper and an
# installer stub. The tool's built-in stub is used when it has one, else the cross build's,
# else a minimal stand-in that is enough for packing and reading.
set -euo pipefail
quiver=$1 work=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rm -rf "$work" && mkdir -p "$work"
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! "$quiver" --version | grep -q "stub built in"; then
  QUIVER_STUB="$(dirname "$quiver")/../win32/quiver-stub.exe"
  export QUIVER_STUB
  if [[ ! -f $QUIVER_STUB ]]; then
    python3 "$here/../fixtures/make-test-stub.py" stub.exe
    QUIVER_STUB=$work/stub.exe
  fi
fi

# expect_failure LOG COMMAND...: the command exits 1 with one line on stderr, kept in LOG.
expect_failure() {
  local log=$1 status
  shift
  set +e
  "$@" 2>"$log" >/dev/null
  status=$?
  set -e
  [[ $status -eq 1 ]] || fail "$* exited $status: $(cat "$log")"
  [[ $(wc -l <"$log") -eq 1 ]] || fail "$* printed more than one line: $(cat "$log")"
}
