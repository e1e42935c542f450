#!/bin/bash
# READREG's main road: a PATRON.DAT of one patron in the working directory; one patron entered
# and confirmed, the file sorted, the patron list printed, the end. PATRON.DAT holds the two
# patrons by last name, the printer file the list.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden/readreg"

printf '"Smith","Jo A.","1234","03/91","Box 12","Crossroads","ID",96691,"555-1234"\r\n' \
  > "$E2E_WORK/PATRON.DAT"

e2e_start readreg
answer "Enter a number for choice." 1
answer_patron "Maria T." Alvarez B1002 06/92 "P.O. Box 17" "Lewiston, ID, 01234" "(208) 555-0199"
e2e_wait_for "Are these entries correct? (Y/N)"
e2e_pane_has "6.  City, state, zip: Lewiston, ID  01234" || fail "the review shows another place"
answer "Are these entries correct? (Y/N)" y
answer "Another patron listing? (Y/N)" n
answer "Enter a number for choice." 2
e2e_wait_for "Press any key when ready to proceed."
e2e_keys Space
answer "Enter a number for choice." 3
expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_pane_has "PROGRAM ENDING" || fail "the end screen is not left on the terminal"

{
  printf '"Alvarez","Maria T.","B1002","06/92","P.O. Box 17","Lewiston","ID",1234,"(208) 555-0199"\r\n'
  printf '"Smith","Jo A.","1234","03/91","Box 12","Crossroads","ID",96691,"555-1234"\r\n'
} > "$E2E_DIR/expected_patrons"
same_bytes "$E2E_WORK/PATRON.DAT" "$E2E_DIR/expected_patrons" "PATRON.DAT"
[ -e "$E2E_WORK/NEWDAT.DAT" ] && fail "NEWDAT.DAT was left behind"
same_bytes "$SHELFMARK_PRINTER" "$golden/two_patrons.prn" "the printer file"

echo "readreg_test: all passed"
