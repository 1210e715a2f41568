# shellcheck shell=bash
# The set-up every command-line test sources; each runs as `bash NAME.sh QUIVER WORKDIR`.
# It gives strict mode; $quiver, the tool (absolute); $here, tests/cli; $fixtures, tests/fixtures;
# a fresh WORKDIR as the current folder; $stub, an installer stub to pack onto (the cross build's
# when there is one, else a stand-in), which the tool also packs onto by default (QUIVER_STUB)
# when it carries no stub inside; and the helpers below.
set -euo pipefail
quiver=$(realpath "${1:?usage: bash NAME.sh QUIVER WORKDIR}")
work=${2:?usage: bash NAME.sh QUIVER WORKDIR}
test_name=$(basename "$0" .sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fixtures=$(cd "$here/../fixtures" && pwd)
rm -rf "$work" && mkdir -p "$work"
cd "$work"

# fail MESSAGE: the test fails here.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# note_failure MESSAGE: a failure that lets the test go on to its other cases; finish counts them.
failures=0
note_failure() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# finish: the test's last line: ok, or the number of failures noted; with $summary when the test
# gives one.
summary=
finish() {
  if ((failures)); then
    echo "$test_name: $failures failures${summary:+ ($summary)}" >&2
    exit 1
  fi
  echo "$test_name: ok${summary:+ ($summary)}"
  exit 0
}

# status_of COMMAND...: runs the command, whatever it exits with; its exit code is in $status.
status_of() {
  status=0
  "$@" || status=$?
}

# expect_failure LOG COMMAND...: the command exits 1 with one line on stderr, kept in LOG.
expect_failure() {
  local log=$1
  shift
  status_of "$@" 2>"$log" >/dev/null
  [[ $status -eq 1 ]] || fail "$* exited $status: $(cat "$log")"
  [[ $(wc -l <"$log") -eq 1 ]] || fail "$* printed more than one line: $(cat "$log")"
}

# make_test_stub FILE: a minimal valid program image that quiver packs onto and reads; not run.
make_test_stub() { python3 "$fixtures/make-test-stub.py" "$1"; }

stub=$(dirname "$quiver")/../win32/quiver-stub.exe
if [[ ! -f $stub ]]; then
  stub=$work/stand-in-stub.exe
  make_test_stub "$stub"
fi
if ! "$quiver" --version | grep -q "stub built in"; then
  export QUIVER_STUB=$stub
fi
