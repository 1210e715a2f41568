# shellcheck shell=bash
# Sourced by the benchmarks that need a large library of real icons. Debian's Papirus theme
# (papirus-icon-theme; `make bench` installs it) draws thousands of distinct SVG icons.
#
# papirus_svgs DIR COUNT: DIR/svg-COUNT holds the first COUNT of its SVG documents (64 and 24
# pixel designs, each a file of its own rather than a link, in the C locale's order of their
# paths), named SIZE-FOLDER-NAME.svg so that no two names meet; once (.complete marks a whole one).
#
# papirus_icos DIR COUNT QUIVER: DIR/ico-COUNT holds the same icons as ICO files, each what
# `quiver ico` makes of its SVG (16, 24, 32, 48 and a 256-pixel PNG image). The ICO files are made
# once for the largest COUNT asked for; a smaller library is the first COUNT of them, linked.
papirus_theme=/usr/share/icons/Papirus

papirus_list() {
  [[ -d $papirus_theme ]] || { echo "papirus: $papirus_theme is missing (apt-get install papirus-icon-theme)" >&2; return 1; }
  find "$papirus_theme/64x64" "$papirus_theme/24x24" -type f -name '*.svg' | LC_ALL=C sort
}

papirus_svgs() {
  local dir=$1 count=$2 out=$1/svg-$2 made
  [[ -f $out/.complete ]] && return 0
  rm -rf "$out" && mkdir -p "$out"
  local listed
  listed=$(papirus_list) || return 1
  # 64x64/apps/JabRef.svg -> 64-apps-JabRef; a name that differs from an earlier one only in case
  # is passed over, as Windows would take the two for one file.
  awk -v theme="$papirus_theme/" -v count="$count" '
    { rel = substr($0, length(theme) + 1); n = split(rel, part, "/")
      size = part[1]; sub(/x.*/, "", size); name = part[n]; sub(/\.svg$/, "", name)
      entry = size "-" part[2] "-" name; key = tolower(entry)
      if (key in seen) next
      seen[key] = 1; print $0 "\t" entry
      if (++taken == count) exit }' <<<"$listed" |
    while IFS=$'\t' read -r path entry; do ln -s "$path" "$out/$entry.svg"; done
  made=$(find "$out" -name '*.svg' | wc -l)
  ((made == count)) || { echo "papirus: the theme has $made distinct icons, fewer than $count" >&2; return 1; }
  touch "$out/.complete"
}

papirus_icos() {
  local dir=$1 count=$2 quiver=$3 all=$1/ico-all out=$1/ico-$2 made
  [[ -f $out/.complete ]] && return 0
  papirus_svgs "$dir" "$count" || return 1
  mkdir -p "$all"
  # Only what is missing is drawn, two at a time (the machine's cores); each ICO is written whole.
  find "$dir/svg-$count" -name '*.svg' -printf '%f\n' | LC_ALL=C sort | while IFS= read -r name; do
    [[ -f $all/${name%.svg}.ico ]] || echo "$name"
  done | xargs -r -P "$(nproc)" -I{} sh -c \
    'n="{}"; "$0" ico "$1/$n" -o "$2/${n%.svg}.ico" >/dev/null 2>&1 || echo "papirus: $n: quiver ico failed" >&2' \
    "$quiver" "$dir/svg-$count" "$all"
  rm -rf "$out" && mkdir -p "$out"
  made=0
  while IFS= read -r name; do
    [[ -f $all/${name%.svg}.ico ]] || continue
    ln "$all/${name%.svg}.ico" "$out/${name%.svg}.ico"
    made=$((made + 1))
  done < <(find "$dir/svg-$count" -name '*.svg' -printf '%f\n' | LC_ALL=C sort)
  ((made == count)) || { echo "papirus: $made of $count icons drawn" >&2; return 1; }
  touch "$out/.complete"
}
