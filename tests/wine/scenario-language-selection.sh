#!/usr/bin/env bash
# The user-interface language follows the user's default language (only its primary part), and
# the string table reads back exactly in the code pages that hold each language's characters.
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "$0")/lib.sh"
test_program=$QUIVER_WIN32_DIR/localized_strings_test.exe

selections=(
  "en_US.UTF-8 1"
  "fr_FR.UTF-8 2"
  "de_DE.UTF-8 5"
  "de_CH.UTF-8 5"
  "nl_NL.UTF-8 7"
  "ru_RU.UTF-8 12"
  "zh_CN.UTF-8 14"
  "zh_TW.UTF-8 14"
  "hr_HR.UTF-8 23"
  "sr_RS.UTF-8@latin 23"
  "es_ES.UTF-8 1"
)
for selection in "${selections[@]}"; do
  read -r locale expected <<<"$selection"
  log=$work/select-$locale.log
  if run_program "$locale" "$log" 30 "$test_program" --expect-language "$expected"; then
    pass "$locale selects language $expected"
  else
    fail "$locale does not select language $expected: $(tr -d '\r' <"$log" | tr '\n' ' ')"
  fi
done

# French and the other Latin texts are exact under 1252, Russian under 1251, Chinese under 936.
for locale in fr_FR.UTF-8 ru_RU.UTF-8 zh_CN.UTF-8; do
  log=$work/strings-$locale.log
  if run_program "$locale" "$log" 30 "$test_program"; then
    pass "string table under $locale: $(tr -d '\r' <"$log" | tail -n 1)"
  else
    fail "string table under $locale:"
    tr -d '\r' <"$log" | sed 's/^/    /'
  fi
done
finish
