#!/usr/bin/env bash
# An installer built by the web page: the page (build/web's module, with this pass's installer
# program inline) turns a folder of ICO, icns, SVG and PNG-set files into Setup.exe in headless
# Chromium (tests/web/page-test.mjs --build); the wizard installs it under Wine, and the files
# it writes are those `quiver install` writes from the same installer.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

quiver=$QUIVER_NATIVE_DIR/quiver
module=$root/build/web/quiver-module.js
[[ -f $module ]] || { fail "no $module: make web first"; finish; }
bash "$root/tests/web/make-library.sh" "$work/library" >"$work/fixtures.log" 2>&1 || fail "make-library.sh"
python3 "$root/web/inline-page.py" "$root/web" "$module" "$QUIVER_WIN32_DIR/quiver-stub.exe" "$work/quiver.html" ||
  fail "inline-page.py"
if ! node "$root/tests/web/page-test.mjs" --build "$work/quiver.html" "$work/library/all" "$work/page" \
  >"$work/page.log" 2>&1; then
  fail "the page did not build the installer: $(tail -5 "$work/page.log")"
  finish
fi
pass "the page built $(basename "$work/page/"*.exe)"
cp "$work/page/"*.exe "$work/web.exe"
"$quiver" install "$work/web.exe" "$work/expected" >"$work/expected.log" 2>&1 || fail "quiver install"

walk_in "Web Test Icons"
drive_clears=("$work/installed/Web Test Icons")
drive en_US.UTF-8 "install of a page-built installer" install <<STEPS
$(open_wizard "$(win_path "$work/web.exe")")
capture --out "$(win_path "$work/web-page-welcome.bmp")"
$(walk_to information agreement folder)
$(install_into "$(win_path "$work/installed/Web Test Icons")")
$(finish_wizard "Web Test Icons")
STEPS
if diff -r "$work/installed/Web Test Icons" "$work/expected" >"$work/diff.log" 2>&1; then
  pass "the wizard installed the files quiver install writes, byte for byte"
else
  fail "the wizard's files differ from quiver install's: $(head -5 "$work/diff.log")"
fi
save_screenshots
finish
