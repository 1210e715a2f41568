#!/usr/bin/env bash
# A signed installer still works: osslsigncode appends an Authenticode certificate table after the
# package and records it in the PE security directory. Signed with a throwaway self-signed
# certificate, the installer verifies with osslsigncode (trusting that certificate) and with
# quiver verify, and quiver info and install read it. A signed stub loses its certificate entry
# when packed onto.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"
for tool in openssl osslsigncode wrestool convert; do
  command -v $tool >/dev/null || fail "$tool is not installed (make setup)"
done

bash "$fixtures/make-theme-icons.sh" icons
# The installer carries its own icon and version details: its resources are rewritten before
# signing, and the signature covers them.
convert -size 48x48 xc:orange PNG32:own-48.png
"$quiver" pack icons -o Setup.exe --title "Signed Icons" -q --installer-icon own-48.png --product-version 5.4.3
openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
  -subj "/CN=Quiver Test Signing" > openssl.log 2>&1 || fail "openssl: $(cat openssl.log)"
osslsigncode sign -certs cert.pem -key key.pem -n "Signed Icons" -i https://example.org \
  -in Setup.exe -out Signed.exe > sign.log 2>&1 || fail "osslsigncode sign: $(cat sign.log)"
osslsigncode verify -in Signed.exe -CAfile cert.pem > verify-sig.log 2>&1 || fail "osslsigncode verify: $(cat verify-sig.log)"
grep -q "Signature verification: ok" verify-sig.log || fail "signature: $(cat verify-sig.log)"
# osslsigncode names one checksum when the stated one is what it calculates, both otherwise.
grep -q "^PE checksum *: [0-9A-F]" verify-sig.log && ! grep -qi "invalid PE checksum" verify-sig.log ||
  fail "signed PE checksum: $(grep -i checksum verify-sig.log)"
wrestool -x --raw --type=16 Signed.exe | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' | grep -q "5.4.3" ||
  fail "the signed installer lost its version details"

"$quiver" verify Signed.exe > verify.log || fail "quiver verify: $(cat verify.log)"
grep -q "signed (certificate table of [0-9]* bytes)" verify.log || fail "quiver verify: $(cat verify.log)"
cmp -s <("$quiver" info Signed.exe --json) <("$quiver" info Setup.exe --json) || fail "info differs once signed"
"$quiver" install Signed.exe signed-out > /dev/null
"$quiver" install Setup.exe plain-out > /dev/null
diff -r signed-out plain-out > /dev/null || fail "the signed installer installs other files"

# Packing onto a signed stub: the stub's certificate is gone, and so is its directory entry.
"$quiver" pack icons -o OnSigned.exe --stub Signed.exe -q
"$quiver" verify OnSigned.exe > on-signed.log || fail "installer on a signed stub: $(cat on-signed.log)"
if grep -q signed on-signed.log; then fail "a certificate entry survived: $(cat on-signed.log)"; fi
osslsigncode verify -in OnSigned.exe > unsigned.log 2>&1 && fail "osslsigncode finds a signature on OnSigned.exe"
finish
