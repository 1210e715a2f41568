#!/usr/bin/env bash
# Packs the sample library into an installer and shows what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
quiver=build/native/quiver
sample=examples/sample
mkdir -p build/demo
"$quiver" pack "$sample/icons" -o build/demo/Sample-Setup.exe \
  --title "Devices" --subtitle "A sample icon library" --author "The Adwaita artists" \
  --website "https://example.org/devices" --description "Six device icons at three sizes" \
  --info "$sample/info.txt" --license "$sample/license.txt"
echo
"$quiver" info build/demo/Sample-Setup.exe
echo
echo "Run it on Windows, or here with: wine build/demo/Sample-Setup.exe"
