#!/usr/bin/env bash
# The user-interface language follows the user's default language (only its primary part), and
# the string table reads back exactly in the code pages that hold each language's characters.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
test_program=$QUIVER_WIN32_DIR/localized_strings_test.exe

# LOCALE|TAG: each language's own locale, and the others that select it (languages.sh).
mapfile -t selections < <(locale_rows)
table_begin "locales"
for selection in "${selections[@]}"; do
  IFS='|' read -r locale tag <<<"$selection"
  language_selected "$tag" || continue
  expected=${language[$tag:number]}
  log=$work/select-$locale.log
  if run_program "$locale" "$log" 30 "$test_program" --expect-language "$expected"; then
    pass "$locale selects language $expected"
  else
    fail "$locale does not select language $expected: $(tr -d '\r' <"$log" | tr '\n' ' ')"
  fi
done
table_end

# French and the other Latin texts are exact under 1252, Russian under 1251, Chinese under 936.
table_begin "string tables" fr ru zh
for tag in "${table_languages[@]}"; do
  language_selected "$tag" || continue
  locale=${language[$tag:locale]}
  log=$work/strings-$locale.log
  if run_program "$locale" "$log" 30 "$test_program"; then
    pass "string table under $locale: $(tr -d '\r' <"$log" | tail -n 1)"
  else
    fail "string table under $locale:"
    tr -d '\r' <"$log" | sed 's/^/    /'
  fi
done
table_end
finish
