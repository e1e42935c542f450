#!/bin/bash
# READSLIP's main road: two patrons on B:, a master of one patron on A:; the start screen, one
# test card, the patrons' cards, the transfer. The printer file holds the test card and the
# cards, A:PATRON.DAT the three patrons sorted, the working directory the same copy, and B:
# is unchanged.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden/readslip"

printf '"Smith","Jo","B1001","03/91","12 Elm St.","Crossroads","ID",96691,"555-1234"\r\n' \
  > "$SHELFMARK_DRIVE_B/PATRON.DAT"
printf '"Alvarez","Maria T.","B1002","06/92","P.O. Box 17","Lewiston","ID",01234,"(208) 555-0199"\r\n' \
  >> "$SHELFMARK_DRIVE_B/PATRON.DAT"
cp "$SHELFMARK_DRIVE_B/PATRON.DAT" "$E2E_DIR/transfer_before"
printf '"Baker","Ann","A0007","12/90","Route 2, Box 40","Crossroads","ID",96691,"555-0007"\r\n' \
  > "$SHELFMARK_DRIVE_A/PATRON.DAT"

e2e_start readslip
e2e_wait_for "Press any key when ready to continue."
e2e_keys Space
e2e_wait_for "Another test card? (Y/N)"
e2e_type n
e2e_keys Enter
expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_pane_has "PROGRAM ENDING" || fail "the end of the run is not left on the terminal"

cat "$golden/test_card.prn" "$golden/two_patrons.prn" > "$E2E_DIR/expected_printer"
same_bytes "$SHELFMARK_PRINTER" "$E2E_DIR/expected_printer" "the printer file"

{
  printf '"Alvarez","Maria T.","B1002","06/92","P.O. Box 17","Lewiston","ID",1234,"(208) 555-0199"\r\n'
  printf '"Baker","Ann","A0007","12/90","Route 2, Box 40","Crossroads","ID",96691,"555-0007"\r\n'
  printf '"Smith","Jo","B1001","03/91","12 Elm St.","Crossroads","ID",96691,"555-1234"\r\n'
} > "$E2E_DIR/expected_master"
same_bytes "$SHELFMARK_DRIVE_A/PATRON.DAT" "$E2E_DIR/expected_master" "A:PATRON.DAT"
same_bytes "$E2E_WORK/PATRON.DAT" "$E2E_DIR/expected_master" "the copy in the working directory"
same_bytes "$SHELFMARK_DRIVE_B/PATRON.DAT" "$E2E_DIR/transfer_before" "B:PATRON.DAT"
[ -e "$SHELFMARK_DRIVE_A/SORTED.DAT" ] && fail "A:SORTED.DAT was left behind"

# Below the last screen on the restored terminal: where the printed bytes went.
printed=$(stat -c %s "$E2E_DIR/expected_printer" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta')
e2e_pane_has_line "Printed $printed bytes to $SHELFMARK_PRINTER" ||
  fail "no line says where the $printed printed bytes went"

# Without a transfer file: the failure report's line names B:PATRON.DAT and its host path; the
# test card went to the printer before the file was looked for.
e2e_tmux kill-server
rm "$SHELFMARK_DRIVE_B/PATRON.DAT"
e2e_start readslip
e2e_wait_for "Press any key when ready to continue."
e2e_keys Space
answer "Another test card? (Y/N)" n
e2e_wait_for "Hit any key to return to system"
e2e_pane_has "File not found in module READSLIP:" && fail "the screen's report names the file"
expect_eq "$(e2e_key_until_exit Space)" 1 "exit status without a transfer file"
e2e_pane_has_line "File not found in module READSLIP: B:PATRON.DAT ($SHELFMARK_DRIVE_B/PATRON.DAT)" ||
  fail "the failure line does not name the file"
card=$(stat -c %s "$golden/test_card.prn")
e2e_pane_has_line "Printed $card bytes to $SHELFMARK_PRINTER" || fail "no line for the test card"

echo "readslip_test: all passed"
