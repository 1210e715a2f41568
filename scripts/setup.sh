#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12; does nothing when all is there.
set -euo pipefail

# The web page's npm packages (zlib and libpng sources, the browser test driver), exactly as
# package-lock.json pins them; their install scripts (native Node bindings) are not needed.
install_node_modules() {
  [[ -f node_modules/.package-lock.json && node_modules/.package-lock.json -nt package-lock.json ]] && return 0
  echo "setup: npm ci"
  npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
}
cd "$(dirname "$0")/.."

# Fonts for the Wine tests: WenQuanYi Micro Hei holds Chinese in both scripts, Japanese and Korean
# (the Japanese, Korean and Traditional Chinese pages fall back to it), DejaVu Sans Latin, Greek,
# Cyrillic, Hebrew and Arabic, Loma (TLWG's face in Tahoma's metrics) Thai; `locales`
# has the sources of every locale the tests compile. The i386 build of the core (make test-i386)
# takes gcc's multilib, the i386 libraries it links and qemu's user-mode emulator, which runs its
# programs on hosts that cannot execute 32-bit code; dpkg-query knows a foreign package only by its
# name with the architecture (wine32:i386).
packages=(
  cmake make g++ pkg-config
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686 libz-mingw-w64-dev
  g++-mingw-w64-x86-64 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 xvfb xauth x11-utils fonts-wqy-microhei fonts-dejavu-core fonts-tlwg-loma-ttf locales
  imagemagick adwaita-icon-theme icoutils libpng-dev python3
  libinih-dev libicns-dev icnsutils libdeflate-dev osslsigncode clang libclang-rt-14-dev
  librsvg2-dev librsvg2-bin dpkg-dev man-db
  emscripten chromium
  gcc-multilib g++-multilib qemu-user-static
  libgtest-dev:i386 libgmock-dev:i386 zlib1g-dev:i386 libdeflate-dev:i386
)
# `setup.sh --bench` (make bench) adds what only the benchmarks use: a large theme of real icons
# (Papirus) and NSIS, the installer the first-window lines compare with.
[[ ${1:-} == --bench ]] && packages+=(papirus-icon-theme nsis)

# A package as named here: name:i386 is the i386 one, a bare name the host's own or one for all
# architectures. A bare name matches every installed architecture in dpkg-query (zlib1g-dev lists
# the amd64 and the i386 package), so each line is checked by its full name.
native=$(dpkg --print-architecture)
installed() {
  dpkg-query -W -f='${binary:Package}\t${Status}\n' "$1" 2>/dev/null |
    awk -F'\t' -v name="$1" -v native="$1:$native" \
      '($1 == name || $1 == native) && $2 == "install ok installed" { found = 1 } END { exit !found }'
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  install_node_modules
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "setup: missing packages: ${missing[*]} (run 'make setup' as root)" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (a second checkout setting up at the same time) holds the lock: wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
install_node_modules
