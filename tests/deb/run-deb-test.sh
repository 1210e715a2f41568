#!/usr/bin/env bash
# run-deb-test.sh PACKAGE.deb: the package as a user gets it. Its control file declares the
# libraries quiver needs; dpkg installs it on this machine, the installed quiver reports its
# version with the stub built in and makes an ICO of an SVG, `man -w quiver` finds the manual
# and bash finds the completion; dpkg removes it again and nothing is left. Needs root; skipped,
# saying why, where it would touch an installation it did not make.
set -euo pipefail
package=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "deb-test: FAIL: $*" >&2; exit 1; }
skip() { echo "deb-test: skipped: $*"; exit 0; }

[[ -f $package ]] || fail "no package $package"
[[ $(id -u) -eq 0 ]] || skip "installing a package needs root"
if dpkg-query -W -f='${Status}' quiver 2>/dev/null | grep -q "installed"; then
  skip "a quiver package is installed already; this test installs and removes its own"
fi
[[ ! -e /usr/bin/quiver ]] || skip "/usr/bin/quiver exists and belongs to no package"

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libpng16-16 librsvg2-2 libicns1 libinih1 libdeflate0 zlib1g; do
  [[ $depends == *"$library"* ]] || fail "Depends does not name $library: $depends"
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/quiver ./usr/share/man/man1/quiver.1.gz ./usr/share/bash-completion/completions/quiver \
  ./usr/share/doc/quiver/README.md; do
  grep -q " $file$" <<<"$contents" || fail "the package holds no $file"
done

work=$(mktemp -d)
installed=0
cleanup() {
  ((installed)) && dpkg -r quiver >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
start=$SECONDS
dpkg -i "$package" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(tail -5 "$work/dpkg.log")"
installed=1
version=$(/usr/bin/quiver --version)
[[ $version == "quiver $(dpkg-deb -f "$package" Version) (installer stub built in"* ]] || fail "quiver --version: $version"
manual=$(man -w quiver) || fail "man -w quiver finds nothing"
[[ $manual == /usr/share/man/man1/quiver.1.gz ]] || fail "man -w quiver: $manual"
man -P cat quiver 2>/dev/null | grep -q "quiver ico" || fail "man quiver does not describe quiver ico"
bash -c 'source /usr/share/bash-completion/completions/quiver && complete -p quiver' >/dev/null ||
  fail "the completion does not load"
bash "$here/tests/fixtures/make-svg-icons.sh" "$work/svg"
/usr/bin/quiver ico "$work/svg/Trash.svg" -o "$work/Trash.ico" -q || fail "the installed quiver cannot make an ICO"
dpkg -r quiver >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(tail -5 "$work/dpkg.log")"
installed=0
[[ ! -e /usr/bin/quiver && ! -e /usr/share/man/man1/quiver.1.gz ]] || fail "dpkg -r left quiver's files behind"
! man -w quiver >/dev/null 2>&1 || fail "man -w quiver still finds a page after removal"
echo "deb-test: $package installed, used and removed in $((SECONDS - start)) s"
