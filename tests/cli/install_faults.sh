#!/usr/bin/env bash
# quiver install on a real small file system (a tmpfs mounted for the test) that fails half-way:
# the medium fills up during the fourth file, inodes run out, the destination is read-only, a
# sub-folder is read-only. Each run exits 1 with one line naming the entry and the system's
# reason; the files written before stay whole, the file whose write fell short is deleted,
# nothing after it is written and nothing outside the destination changes.
# Mounting needs root and a kernel that lets us: elsewhere the test says so and passes.
# shellcheck source-path=SCRIPTDIR source=lib/cli_test.sh
source "$(dirname "$0")/lib/cli_test.sh"
mnt=$PWD/mnt
mkdir -p "$mnt"

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mount_tmpfs() {  # mount_tmpfs OPTIONS: a fresh tmpfs on $mnt
  cleanup
  mounted=()
  mount -t tmpfs -o "$1" quiver-faults "$mnt" && mounted+=("$mnt")
}
if [[ $(id -u) -ne 0 ]] || ! mount_tmpfs size=1m 2>/dev/null; then
  echo "install_faults: SKIPPED: cannot mount a tmpfs here (needs root and mount permission)"
  exit 0
fi

# Installers of ICO entries: NAME:BYTES each, data that does not compress.
python3 - "$fixtures" <<'PY'
import random, sys
sys.path.insert(0, sys.argv[1])
from package_bytes import bitmap_block, entry_record, ico_file, installer, package
random.seed(3)
def icon(size):
    head = ico_file([bitmap_block(16, 8)])
    return head + random.randbytes(size - len(head))
def write(path, entries):
    records = [entry_record(name.encode(), icon(size)) for name, size in entries]
    open(path, "wb").write(installer(package(records=records)))
write("five-large.exe", [(f"Big{i}", 300000) for i in range(1, 6)])
write("three-small.exe", [("One", 2000), ("Two", 2000), ("Three", 2000)])
write("sub-folder.exe", [("First", 2000), ("locked\\Second", 2000), ("Third", 2000)])
PY
# The files as they must come out, installed on an ordinary folder.
"$quiver" install five-large.exe expected >/dev/null

# snapshot: every item on the mount outside dest, with its contents' checksum.
snapshot() {
  (cd "$mnt" && find . -path ./dest -prune -o -print | sort | while read -r item; do
    if [[ -f $item ]]; then echo "$item $(md5sum <"$item")"; else echo "$item"; fi
  done)
}

# run_install INSTALLER DEST: exit status into $status, stderr into err.txt.
run_install() { status_of "$quiver" install "$1" "$2" >out.txt 2>err.txt; }

# expect_entry_failure ENTRY REASON: exit 1 and one line naming the entry and the reason.
expect_entry_failure() {
  [[ $status -eq 1 ]] || fail "$scenario: exit $status, expected 1"
  [[ $(wc -l <err.txt) -eq 1 ]] || fail "$scenario: stderr is not one line: $(cat err.txt)"
  [[ $(cat err.txt) == *"entry '$1'"*"$2"* ]] || fail "$scenario: $(cat err.txt)"
}

# expect_files DIR NAME...: DIR holds exactly these files, each equal to the stored entry.
expect_files() {
  local dir=$1 name
  shift
  [[ $(find "$dir" -type f | wc -l) -eq $# ]] || fail "$scenario: $dir holds $(find "$dir" -type f | tr '\n' ' ')"
  for name in "$@"; do
    [[ -f $dir/$name ]] || fail "$scenario: $dir/$name is missing"
    if [[ -f expected/$name ]]; then cmp -s "$dir/$name" "expected/$name" || fail "$scenario: $dir/$name differs"; fi
  done
}

scenario="medium full during the fourth of five 300 kB files on 1 MiB"
mount_tmpfs size=1m
mkdir -p "$mnt/other" && echo keep >"$mnt/other/note.txt" && echo keep >"$mnt/beside.txt"
before=$(snapshot)
run_install five-large.exe "$mnt/dest"
expect_entry_failure Big4 "cannot write file: No space left on device"
expect_files "$mnt/dest" Big1.ico Big2.ico Big3.ico
[[ $(snapshot) == "$before" ]] || fail "$scenario: something outside the destination changed"
grep -q '^3 files written to ' out.txt || fail "$scenario: summary: $(cat out.txt)"

scenario="inodes run out at the second file"
mount_tmpfs size=1m,nr_inodes=4  # the root, beside.txt, dest, one file
echo keep >"$mnt/beside.txt"
before=$(snapshot)
run_install three-small.exe "$mnt/dest"
expect_entry_failure Two "cannot create file: No space left on device"
[[ $(find "$mnt/dest" -type f) == "$mnt/dest/One.ico" ]] || fail "$scenario: dest holds $(ls "$mnt/dest")"
[[ $(snapshot) == "$before" ]] || fail "$scenario: something outside the destination changed"

scenario="read-only destination"
mount_tmpfs size=1m
mkdir -p "$mnt/dest" && echo old >"$mnt/dest/Old.ico"
mount -o remount,ro "$mnt"
run_install three-small.exe "$mnt/dest"
expect_entry_failure One "cannot create file: Read-only file system"
[[ $(ls "$mnt/dest") == Old.ico && $(cat "$mnt/dest/Old.ico") == old ]] || fail "$scenario: dest changed"

scenario="read-only sub-folder reached half-way"
mount_tmpfs size=1m
mkdir -p "$mnt/dest/locked"
mount --bind "$mnt/dest/locked" "$mnt/dest/locked" && mounted+=("$mnt/dest/locked")
mount -o remount,bind,ro "$mnt/dest/locked"
run_install sub-folder.exe "$mnt/dest"
expect_entry_failure 'locked\Second' "cannot create file: Read-only file system"
[[ $(find "$mnt/dest" -type f) == "$mnt/dest/First.ico" ]] || fail "$scenario: dest holds $(find "$mnt/dest" -type f)"

scenario="missing destination on a full medium"
mount_tmpfs size=1m,nr_inodes=2  # the root and one item
echo keep >"$mnt/beside.txt"
run_install three-small.exe "$mnt/dest/deeper"
[[ $status -eq 1 && $(wc -l <err.txt) -eq 1 && $(cat err.txt) == *"cannot create folder"* ]] ||
  fail "$scenario: exit $status: $(cat err.txt)"
[[ ! -e $mnt/dest ]] || fail "$scenario: a folder was made"

finish
