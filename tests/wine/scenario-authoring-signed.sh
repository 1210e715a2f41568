#!/usr/bin/env bash
# A signed installer still installs: osslsigncode appends an Authenticode certificate table (a
# throwaway self-signed certificate made here) after the package block, and the stub still finds
# and reads its block.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"

pack_installer unsigned "$root/examples/sample/icons" --title "Signed Icons" || finish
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

walk_in "Signed Icons"
drive en_US.UTF-8 "the signed installer installs" install <<EOF
$(open_wizard "$(win_path "$work/signed.exe")")
$(next_page folder)
$(install_into "$(win_path "$work/installed/Signed")")
$(finish_wizard Signed)
EOF
if diff -r "$root/examples/sample/icons" "$work/installed/Signed" >"$work/diff.log"; then
  pass "every icon file installed byte for byte"
else
  fail "installed files differ: $(head -n 3 "$work/diff.log")"
fi
finish
