# shellcheck shell=bash
# Sourced by the benchmarks that need a library of real icons. make_adwaita_library DIR [all]
# fills DIR/library from Debian's Adwaita theme, once (DIR/library/.complete marks a whole one):
# one 32-bit ICO file per icon with its 16, 32 and 48 pixel pictures, and a 256-pixel PNG image
# where the theme has a large picture, then the three icns files of tests/fixtures/make-icns.sh.
# By default only the icons the theme draws at all three small sizes; with `all`, every icon it
# has at 48 pixels (its legacy folder too, some 350 files), the smaller sizes scaled from the
# 48-pixel picture where the theme has none.
make_adwaita_library() {
  local dir=$1 every=${2:-} theme=/usr/share/icons/Adwaita root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  [[ -f $dir/library/.complete ]] && return 0
  local folders=(devices places mimetypes status emblems)
  [[ $every == all ]] && folders+=(legacy)
  rm -rf "$dir/library" && mkdir -p "$dir/library"
  local folder picture name size inputs
  for folder in "${folders[@]}"; do
    for picture in "$theme/48x48/$folder"/*.png; do
      [[ -e $picture ]] || continue
      name=$(basename "$picture" .png)
      [[ $name == *symbolic* ]] && continue
      inputs=()
      for size in 16 32; do
        if [[ -f $theme/${size}x$size/$folder/$name.png ]]; then
          inputs+=("$theme/${size}x$size/$folder/$name.png")
        elif [[ $every == all ]]; then
          convert "$picture" -resize "${size}x$size" "PNG32:$dir/library/$name-$size.png"
          inputs+=("$dir/library/$name-$size.png")
        fi
      done
      ((${#inputs[@]} == 2)) || continue
      inputs+=("$picture")
      if [[ -f $theme/512x512/$folder/$name.png ]]; then
        convert "$theme/512x512/$folder/$name.png" -resize 256x256 "PNG32:$dir/library/$name-256.png"
        inputs+=("$dir/library/$name-256.png")
      fi
      convert "${inputs[@]}" "$dir/library/$name.ico"
      rm -f "$dir/library/$name"-*.png
    done
  done
  (cd "$dir" && bash "$root/tests/fixtures/make-icns.sh" icns) && cp "$dir"/icns/*.icns "$dir/library/" &&
    touch "$dir/library/.complete"
}
