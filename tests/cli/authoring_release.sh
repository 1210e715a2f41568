#!/usr/bin/env bash
# Ready to ship: the same inputs give the same installer byte for byte; --level trades size for
# time and every level installs; the payload report; progress as plain lines when not on a
# terminal, a rewritten status line on one, nothing with --quiet; quiver verify.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"

bash "$fixtures/make-theme-icons.sh" icons
bash "$fixtures/make-icns.sh" icons  # Computer.ico and Printer.ico beside .icns files: 7 entries
printf '#iffrench\nLicence\n#endif\nLicence\n' > license.txt
args=(icons --title "Desk" --license license.txt)

"$quiver" pack "${args[@]}" -o First.exe > first.log
sleep 1
touch icons/* license.txt
# The output's file name is part of the installer (its version details), so the second goes
# elsewhere under the same name.
mkdir second
"$quiver" pack "${args[@]}" -o second/First.exe -q
cmp First.exe second/First.exe || fail "the same inputs gave different installers"

# Plain lines when the output is not a terminal: files read, bytes compressed, the summary.
grep -q '^read 7 icon files, ' first.log || fail "no files-read line: $(cat first.log)"
grep -Eq '^compressed [0-9]+ bytes to [0-9]+ \([0-9.]+%\) in ' first.log || fail "no compression line: $(cat first.log)"
grep -Eq '^First.exe: 7 icon files, [0-9]+ bytes of icons; package [0-9]+ bytes, payload [0-9]+ bytes \([0-9.]+%\), installer [0-9]+ bytes' first.log ||
  fail "no summary: $(cat first.log)"
if grep -q $'[\r\x1b]' first.log; then fail "terminal control characters in plain output"; fi
"$quiver" pack "${args[@]}" -o Quiet.exe --quiet > quiet.out 2> quiet.err
[[ ! -s quiet.out && ! -s quiet.err ]] || fail "--quiet printed: $(cat quiet.out quiet.err)"
# On a terminal the status line is rewritten in place.
if command -v script >/dev/null; then
  script -qec "'$quiver' pack icons -o Tty.exe" /dev/null > tty.log
  grep -q $'\rreading icon files: 7/7' tty.log || fail "no status line on a terminal: $(cat -v tty.log)"
fi

# Levels: 0 stores, 12 (the default) is the smallest; all of them install the same files.
for level in 0 1 9 12; do
  mkdir "level$level"
  "$quiver" pack "${args[@]}" -o "level$level/First.exe" --level $level -q
  "$quiver" verify "level$level/First.exe" > /dev/null || fail "level $level does not verify"
  "$quiver" install "level$level/First.exe" "out$level" > /dev/null
done
cmp First.exe level12/First.exe || fail "level 12 is not the default"
size() { stat -c %s "$1"; }
(($(size level0/First.exe) > $(size level1/First.exe) && $(size level1/First.exe) > $(size level12/First.exe))) ||
  fail "sizes by level: $(size level0/First.exe) $(size level1/First.exe) $(size level12/First.exe)"
diff -r out0 out12 > /dev/null || fail "levels install different files"
status_of "$quiver" pack "${args[@]}" -o Bad.exe --level 13 2> err.txt
[[ $status -eq 2 ]] || fail "--level 13: exit $status"

# quiver verify: ok on a sound installer; one line and exit 1 on a damaged one.
"$quiver" verify First.exe > verify.log || fail "verify: $(cat verify.log)"
grep -Eq '^First.exe: ok: 7 entries \(3 icns\), code page 1252 \(recorded\), package [0-9]+ bytes, payload [0-9]+ bytes$' verify.log ||
  fail "verify: $(cat verify.log)"
head -c -10 First.exe > Cut.exe
expect_failure err.txt "$quiver" verify Cut.exe
grep -q "^Cut.exe: the package block states" err.txt || fail "cut installer: $(cat err.txt)"
cp First.exe Damaged.exe
printf '\x00\x00\x00\x00' | dd of=Damaged.exe bs=1 seek=$(($(size First.exe) - 200)) conv=notrunc 2>/dev/null
expect_failure err.txt "$quiver" verify Damaged.exe
grep -q "damaged" err.txt || fail "damaged installer: $(cat err.txt)"
finish
