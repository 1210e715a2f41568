# shellcheck shell=bash
# Sourced by the benchmarks that need a large folder of SVG documents. make_svg_library DIR
# [COUNT] fills DIR/svg-library, once (DIR/svg-library/.complete marks a whole one), with COUNT
# (default 3000) SVG documents copied from the scalable icons of Debian's Adwaita theme (some 650,
# on every machine scripts/setup.sh sets up; other themes are left alone, so that the library does
# not depend on what else is installed), named Adwaita-FOLDER-NAME.svg in sorted order and taken
# again, as 2-Adwaita-FOLDER-NAME.svg and so on, until there are COUNT: each copy is rendered in
# full, as a document of its own, and sorts a whole round away from its original, so that the
# compressor finds no copy of an icon within its reach, as in a library of distinct icons.
make_svg_library() {
  local count=${2:-3000} library=$1/svg-library
  [[ -f $library/.complete && $(find "$library" -name '*.svg' | wc -l) -eq $count ]] && return 0
  rm -rf "$library" && mkdir -p "$library"
  local sources=() source round=1 made=0 name path
  mapfile -t sources < <(find /usr/share/icons/Adwaita -path '*/scalable*' -name '*.svg' -type f | LC_ALL=C sort)
  ((${#sources[@]} > 0)) || { echo "make_svg_library: no scalable SVG icons in /usr/share/icons/Adwaita" >&2; return 1; }
  while ((made < count)); do
    for source in "${sources[@]}"; do
      ((made < count)) || break
      # /usr/share/icons/Adwaita/scalable/places/folder-symbolic.svg -> Adwaita-places-folder-symbolic
      name=${source#/usr/share/icons/}
      path=${name#*/}
      path=${path#scalable*/}
      name=${name%%/*}-${path//\//-}
      name=${name%.svg}
      ((round == 1)) || name="$round-$name"
      cp "$source" "$library/$name.svg"
      made=$((made + 1))
    done
    round=$((round + 1))
  done
  touch "$library/.complete"
}
