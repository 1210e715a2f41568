#!/usr/bin/env bash
# Makes the fuzz targets' seeds (fuzz/make-seeds.sh) into OUTDIR when they are missing or when
# the scripts that make them or the kept findings have changed since; otherwise does nothing.
# Usage: bash fuzz/update-seeds.sh OUTDIR QUIVER   (run from the source tree's root)
set -euo pipefail
out=${1:?usage: update-seeds.sh OUTDIR QUIVER}
quiver=${2:?usage: update-seeds.sh OUTDIR QUIVER}
seeds_version=$(cat fuzz/make-seeds.sh tests/fixtures/make-bad-installers.py tests/fixtures/package_bytes.py fuzz/seeds/*/* |
  md5sum)
if [[ $(cat "$out/.version" 2>/dev/null) != "$seeds_version" ]]; then
  bash fuzz/make-seeds.sh "$out" "$quiver" >/dev/null
  echo "$seeds_version" >"$out/.version"
fi
