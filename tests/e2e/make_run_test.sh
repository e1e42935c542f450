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

echo "make_run_test: all passed"
