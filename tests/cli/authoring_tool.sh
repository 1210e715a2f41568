#!/usr/bin/env bash
# The tool people install: --version, help for every command naming every option it accepts,
# `quiver COMMAND --help`, and `cmake --install` of the build (what `make install` runs), with
# its manual page and bash completion, whose quiver packs with no stub file to find when it
# carries one inside.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

"$quiver" --version > version.txt
grep -Eq '^quiver [0-9]+\.[0-9]+\.[0-9]+ \(' version.txt || fail "version: $(cat version.txt)"
"$quiver" help > help.txt
for command in pack info verify preview install ico; do
  grep -q "quiver $command " help.txt || fail "quiver help does not list $command"
done

# COMMAND|OPTIONS it accepts: each is described, and the help ends with examples.
options=(
  "pack|-o --output --title --subtitle --author --website --description --info --license --codepage --level --stub --quiet --json"
  "info|--json --language --codepage"
  "verify|--codepage --json"
  "preview|-o --window-colour --columns"
  "install|--dry-run"
  "ico|-o --output --sizes --quiet"
)
for entry in "${options[@]}"; do
  command=${entry%%|*}
  "$quiver" help "$command" > "help-$command.txt"
  "$quiver" "$command" --help > "dash-$command.txt"
  cmp -s "help-$command.txt" "dash-$command.txt" || fail "quiver $command --help differs from quiver help $command"
  grep -q "^Examples:" "help-$command.txt" || fail "no examples for $command"
  grep -q "^  quiver $command " "help-$command.txt" || fail "no example command for $command"
  for option in ${entry#*|}; do
    grep -qE -- "^  (-[a-z], )?$option([ ,]|$)" "help-$command.txt" || fail "quiver help $command does not describe $option"
  done
done
status_of "$quiver" help nonsense 2> err.txt
[[ $status -eq 2 ]] || fail "help of an unknown command: exit $status"

# Installed by CMake's install rules into a prefix of our own.
build=$(dirname "$quiver")
if [[ -f $build/cmake_install.cmake ]]; then
  cmake --install "$build" --prefix "$work/prefix" > install.log
  [[ -x $work/prefix/bin/quiver ]] || fail "cmake --install put no quiver in bin"
  [[ -f $work/prefix/share/man/man1/quiver.1 ]] || fail "cmake --install put no quiver.1 in share/man/man1"
  [[ -f $work/prefix/share/bash-completion/completions/quiver ]] ||
    fail "cmake --install put no completion in share/bash-completion/completions"
  "$work/prefix/bin/quiver" --version > installed-version.txt
  cmp -s version.txt installed-version.txt || fail "the installed quiver is another version"
  if grep -q "stub built in" version.txt; then
    bash "$fixtures/make-theme-icons.sh" icons
    (unset QUIVER_STUB; cd / && "$work/prefix/bin/quiver" pack "$work/icons" -o "$work/Setup.exe" -q)
    "$quiver" verify Setup.exe > /dev/null || fail "the installed quiver's installer does not verify"
  fi
fi
finish
