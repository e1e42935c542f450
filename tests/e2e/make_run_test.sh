#!/bin/bash
# `make run-readreg` from a clean clone, on the default folders of a fresh Shelfmark home: one
# patron entered and the patron list printed. PATRON.DAT is written in $SHELFMARK_HOME/C (drive
# C:), the default A: and B: folders are there to copy into, the list is a PDF in the home's
# Printed folder, made for it, and the clone is left exactly as it was cloned, without even an ignored file in it. The
# clone's make uses the build folder of this test run, so the test builds nothing new.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

build=$(cd "$E2E_BIN/.." && pwd)
source_dir=${SHELFMARK_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
clone="$E2E_DIR/clone"
# A source tree that came without git (an unpacked archive) has no clone to make: skipped.
if ! command -v git >/dev/null || ! git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null; then
  echo "make_run_test: skipped, $source_dir is not a git work tree with a commit"
  exit 77
fi
git clone -q "$source_dir" "$clone" || fail "git clone of $source_dir"

unset SHELFMARK_DRIVE_A SHELFMARK_DRIVE_B SHELFMARK_PRINTER
rm -rf "$SHELFMARK_HOME"

e2e_start_in "$clone" make --no-print-directory run-readreg "BUILD=$build"
E2E_TIMEOUT=120 e2e_wait_for "Enter a number for choice."  # make looks the build over first
e2e_type 1
e2e_keys Enter
answer_patron "Maria T." Alvarez B1002 06/92 "P.O. Box 17" "Lewiston, ID, 01234" "(208) 555-0199"
answer "Are these entries correct? (Y/N)" y
answer "Another patron listing? (Y/N)" n
answer "Enter a number for choice." 2
e2e_wait_for "Press any key when ready to proceed."
e2e_keys Space
answer "Enter a number for choice." 3
expect_eq "$(e2e_wait_exit)" 0 "exit status of make run-readreg"
# The build said nothing: the terminal holds the program's last screen and lines alone.
chatter=$(e2e_tmux capture-pane -p -S - -t "$E2E_SESSION" | grep -E "Built target|Entering directory|make|cmake|\[ *[0-9]+%\]")
expect_eq "$chatter" "" "what the build of make run-readreg said"

printf '"Alvarez","Maria T.","B1002","06/92","P.O. Box 17","Lewiston","ID",1234,"(208) 555-0199"\r\n' \
  > "$E2E_DIR/expected_patrons"
same_bytes "$SHELFMARK_HOME/C/PATRON.DAT" "$E2E_DIR/expected_patrons" "C:PATRON.DAT"
{ [ -d "$SHELFMARK_HOME/A" ] && [ -d "$SHELFMARK_HOME/B" ]; } || fail "no default A: and B: folders"
list=("$SHELFMARK_HOME"/Printed/READREG-patron-list-*.pdf)
[ "${#list[@]}" = 1 ] && [ -f "${list[0]}" ] || fail "not one PDF of the list in the home: ${list[*]}"
pdfinfo "${list[0]}" | grep -q '^Page size: *612 x 792 pts' || fail "the list is no Letter page"
e2e_pane_has "${list[0]}:" || fail "no line names the list's PDF"
[ ! -e "$SHELFMARK_HOME/printer.prn" ] || fail "a printer file was written"
left=$(git -C "$clone" status --porcelain --ignored)
expect_eq "$left" "" "what make run-readreg left in the clone"

# list_patrons NAME PRINTER: `make run-readreg` in the clone with SHELFMARK_PRINTER=PRINTER,
# the patron list printed and the program ended; prints make's exit status.
list_patrons() {
  e2e_use "$1"
  e2e_start_in "$clone" env "SHELFMARK_PRINTER=$2" make --no-print-directory run-readreg \
    "BUILD=$build"
  answer "Enter a number for choice." 2
  e2e_wait_for "Press any key when ready to proceed."
  e2e_keys Space
  answer "Enter a number for choice." 3
  e2e_wait_exit
}

# Each kind of destination means the folder make was started in, not C:.
mkdir "$clone/out" "$E2E_DIR/pdf"
expect_eq "$(list_patrons pdf-relative pdf:out)" 0 "make run-readreg to pdf:out"
ls "$clone"/out/READREG-patron-list-*.pdf >/dev/null 2>&1 || fail "no patron list in out/"
# file:PATH is a destination once the programs' printer setting knows it (their --help names it).
expected_left="list.prn out/ "
if "$E2E_BIN/readreg" --help | grep -q 'file:'; then
  expect_eq "$(list_patrons file-relative file:out.prn)" 0 "make run-readreg to file:out.prn"
  grep -q "Alvarez" "$clone/out.prn" || fail "no patron list in out.prn"
  expected_left="list.prn out.prn out/ "
fi
expect_eq "$(list_patrons plain-relative list.prn)" 0 "make run-readreg to list.prn"
grep -q "Alvarez" "$clone/list.prn" || fail "no patron list in list.prn"
expect_eq "$(list_patrons pdf-whole "pdf:$E2E_DIR/pdf")" 0 "make run-readreg to a whole pdf: folder"
ls "$E2E_DIR"/pdf/READREG-patron-list-*.pdf >/dev/null 2>&1 || fail "no patron list in pdf/"
left=$(git -C "$clone" status --porcelain --ignored | cut -c4- | sort | tr '\n' ' ')
expect_eq "$left" "$expected_left" "what the printing left in the clone"

# A program's failure: its failure line on the terminal and make ending with a failure. (make
# itself ends with 2 for any failed recipe and names the program's status in its own line.)
e2e_use failing
e2e_start_in "$clone" env "SHELFMARK_PRINTER=pdf:$E2E_DIR/no-such-folder" \
  make --no-print-directory run-readreg "BUILD=$build"
answer "Enter a number for choice." 2
e2e_wait_for "Press any key when ready to proceed."
e2e_keys Space
e2e_wait_for "Device unavailable"
status=$(e2e_key_until_exit Space)
expect_eq "$status" 2 "make run-readreg after READREG's failure"
e2e_pane_has_line "Device unavailable in module READREG" || fail "no failure line after the run"
e2e_pane_has "Error 1" || fail "make does not name READREG's exit status 1"

echo "make_run_test: all passed"
