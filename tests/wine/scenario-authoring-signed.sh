#!/usr/bin/env bash
# A signed installer still installs: osslsigncode appends an Authenticode certificate table (a
# throwaway self-signed certificate made here) after the package block, and the stub still finds
# and reads its block. The installer carries the author's icon and version details (its resource
# section rewritten by quiver before signing) and runs at 144 dpi, its About box showing the icon
# at the scaled side.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

convert -size 16x16 xc:'#c03030' -size 32x32 xc:'#30c030' -size 48x48 xc:'#3030c0' -alpha set "$work/own.ico" ||
  fail "cannot draw own.ico"
pack_installer unsigned "$root/examples/sample/icons" --title "Signed Icons" --installer-icon "$work/own.ico" \
  --product-version 2.1 || finish
if ! openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=Quiver Test Signing" >"$work/openssl.log" 2>&1; then
  fail "openssl: $(cat "$work/openssl.log")"
  finish
fi
if ! osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -n "Signed Icons" \
  -in "$work/unsigned.exe" -out "$work/signed.exe" >"$work/sign.log" 2>&1; then
  fail "osslsigncode sign: $(cat "$work/sign.log")"
  finish
fi
if osslsigncode verify -in "$work/signed.exe" -CAfile "$work/cert.pem" >"$work/verify.log" 2>&1; then
  pass "osslsigncode verifies the signature"
else
  fail "osslsigncode verify: $(tail -n 3 "$work/verify.log")"
fi

trap 'set_dpi 96' EXIT
set_dpi 144
walk_in "Signed Icons"
drive_clears=("$work/installed/Signed")
drive en_US.UTF-8 "the signed installer installs at 144 dpi" install <<EOF
$(open_wizard "$(win_path "$work/signed.exe")")
$(open_about)
capture --out "$(win_path "$work/signed-about-144.bmp")"
$(close_about)
$(next_page folder)
$(install_into "$(win_path "$work/installed/Signed")")
$(finish_wizard Signed)
EOF
if diff -r "$root/examples/sample/icons" "$work/installed/Signed" >"$work/diff.log"; then
  pass "every icon file installed byte for byte"
else
  fail "installed files differ: $(head -n 3 "$work/diff.log")"
fi
save_screenshots
finish
