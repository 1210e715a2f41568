#!/usr/bin/env bash
# The manual page and the bash completion the build makes from quiver's help: the page renders
# without a warning and says, command by command, word for word what `quiver help COMMAND`
# says; completion offers the commands, every option a command's help describes, the files an
# argument takes (installers, manifests and folders, pictures) and the words an option takes.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

build=$(dirname "$quiver")
page=$build/quiver.1
completion=$build/quiver.bash
[[ -f $page && -f $completion ]] || fail "the build made no quiver.1 or quiver.bash"

warnings=$(groff -man -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns about quiver.1: $warnings"
MANWIDTH=2000 man -l "$page" 2>/dev/null | col -b >page.txt
commands=$("$quiver" help | sed -n 's/^  quiver \([a-z]*\) .*/\1/p' | grep -vx help)
[[ $(wc -w <<<"$commands") -ge 6 ]] || fail "quiver help lists: $commands"
for command in $commands; do
  "$quiver" help "$command" | tail -n +2 >"help-$command.txt"
  # The command's section of the rendered page, from its heading to the next one.
  awk -v heading="   quiver $command" '$0 == heading {on = 1; next} /^   quiver [a-z]+$/ || /^[A-Z]/ {on = 0} on' \
    page.txt | tail -n +2 >"page-$command.txt"
  python3 - "help-$command.txt" "page-$command.txt" <<'PY' || fail "the manual's section on $command is not its help"
import sys
def words(path):
    text = open(path, encoding="utf-8").read()
    for fancy, plain in (("\u2212", "-"), ("\u2010", "-"), ("\u2019", "'"), ("\u2018", "'"), ("\u201c", '"'), ("\u201d", '"')):
        text = text.replace(fancy, plain)
    return text.split()
help_words, page_words = words(sys.argv[1]), words(sys.argv[2])
if help_words != page_words:
    for i, (a, b) in enumerate(zip(help_words, page_words)):
        if a != b:
            sys.exit("first difference at word %d: help %r, page %r" % (i, " ".join(help_words[i:i + 6]), " ".join(page_words[i:i + 6])))
    sys.exit("one ends early: %d words of help, %d on the page" % (len(help_words), len(page_words)))
PY
done

# complete_line WORD...: what the completion offers for the command line WORD... (the last one being
# completed), one per line, sorted.
complete_line() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quiver; printf "%s\n" "${COMPREPLY[@]}" | sort' \
    complete "$completion" "$@"
}
mkdir -p files/sub && cd files
touch a.svg b.PNG c.ico d.txt Setup.exe library.ini
complete_line quiver "" >../offered.txt
for command in $commands help --version; do
  grep -qx -- "$command" ../offered.txt || fail "completion of 'quiver ' does not offer $command"
done
for command in $commands; do
  complete_line quiver "$command" -- >../offered.txt
  complete_line quiver "$command" - >>../offered.txt
  while read -r option; do
    grep -qx -- "$option" ../offered.txt || fail "completion of 'quiver $command -' does not offer $option"
  done < <(sed -n 's/^  \(-[a-z], \)\{0,1\}\(--\{0,1\}[a-z][a-z-]*\).*/\2/p' "../help-$command.txt")
done
cases=(
  "quiver ico |a.svg b.PNG c.ico sub"
  "quiver pack |library.ini sub"
  "quiver pack sub -o |Setup.exe sub"
  "quiver pack sub --license |d.txt sub"
  "quiver info |Setup.exe sub"
  "quiver install Setup.exe |sub"
  "quiver install --codepage 1251 |Setup.exe sub"
  "quiver info Setup.exe --language ru|russian"
  "quiver info Setup.exe --language t|thai traditionalchinese turkish"
  "quiver help i|ico info install"
  "quiver ico a.svg -o |c.ico sub"
)
for row in "${cases[@]}"; do
  read -r -a words <<<"${row%%|*}"
  [[ ${row%%|*} == *" " ]] && words+=("")
  offered=$(complete_line "${words[@]}" | tr '\n' ' ')
  expected=$(tr ' ' '\n' <<<"${row#*|}" | sort | tr '\n' ' ')
  [[ $offered == "$expected" ]] || fail "completing '${row%%|*}': offered '$offered', expected '$expected'"
done
finish
