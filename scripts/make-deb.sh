#!/usr/bin/env bash
# make-deb.sh BUILD OUTDIR: a Debian package of the quiver tool from the native build BUILD
# (quiver with its built-in installer stub, its manual page and bash completion, the README),
# installed under /usr, its shared-library dependencies found by dpkg-shlibdeps. Prints the
# package's path.
set -euo pipefail
build=$1 outdir=$2
quiver=$build/quiver
[[ -x $quiver ]] || { echo "make-deb: no $quiver (run make native)" >&2; exit 1; }
"$quiver" --version | grep -q "stub built in" || { echo "make-deb: $quiver carries no installer stub" >&2; exit 1; }

version=$("$quiver" --version | awk '{print $2}')
architecture=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/root
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
strip --strip-unneeded "$stage/usr/bin/quiver"
gzip -9n "$stage/usr/share/man/man1/quiver.1"
chmod -R go-w "$stage"

# dpkg-shlibdeps reads debian/control of the folder it runs in.
mkdir -p "$work/debian"
printf 'Source: quiver\n\nPackage: quiver\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e "$stage/usr/bin/quiver" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
# librsvg is opened at run time, when an SVG document is first read, so dpkg-shlibdeps cannot see
# it: the package that holds it on this system is named here.
# (awk reads to the end: leaving early would kill the writer with SIGPIPE, failing the pipeline.)
rsvg=$(ldconfig -p | awk '$1 == "librsvg-2.so.2" && !found { print $NF; found = 1 }')
rsvg_package=$(dpkg-query -S "$(realpath "$rsvg")" 2>/dev/null | awk -F: 'NR == 1 { print $1 }')
[[ -n $rsvg_package ]] || { echo "make-deb: no installed package holds librsvg-2.so.2" >&2; exit 1; }
depends="$depends, $rsvg_package"

mkdir -p "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: quiver
Version: $version
Architecture: $architecture
Maintainer: Quiver developers <quiver@example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Suggests: bash-completion, osslsigncode
Section: utils
Priority: optional
Description: build Windows installers for icon libraries on Linux
 quiver turns a folder of icons (.ico and .icns files, SVG documents, PNG
 pictures) into one self-contained Windows installer, Setup.exe, with a
 short wizard in seven languages. It also shows what an installer holds,
 checks it, draws its previews and installs its icons without Windows, and
 makes ICO files from SVG and PNG pictures.
CONTROL
mkdir -p "$outdir"
package=$outdir/quiver_${version}_${architecture}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
