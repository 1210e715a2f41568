#!/usr/bin/env bash
# Runs the make targets given, in order, each as a stage of `make test`: a failed stage does not
# stop the later ones (one run shows everything), except `build`, without which none can run.
# The end says how long each stage took. Exit code 0 when every stage passed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
summary=
failed=()
started=$SECONDS
for stage in "$@"; do
  echo "== make $stage"
  stage_start=$SECONDS
  result=
  if ! make --no-print-directory "$stage"; then
    result=" FAILED"
    failed+=("$stage")
  fi
  summary+="${summary:+, }$stage $((SECONDS - stage_start)) s$result"
  [[ $stage == build && -n $result ]] && break
done
echo "== make test: $summary; $((SECONDS - started)) s in all"
if ((${#failed[@]})); then
  echo "== make test FAILED: ${failed[*]}"
  exit 1
fi
