#!/bin/bash
# STOCKROLL's main road: a register laid on A:, the title screen, the note below the directory
# listing, the two dates, then the whole report; the printer file is the golden report, the work
# files stay sorted on A:, and the closing message is left on the terminal. Then a run without a
# register ends through the failure screen with exit status 1.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden/stockroll"

cp "$golden/mixed_register.dat" "$SHELFMARK_DRIVE_A/ACCESS.DAT"

e2e_start stockroll
e2e_wait_for "Press any key to continue, Control plus Break to abort."
e2e_keys Space
e2e_wait_for "If not, then press Control plus Break."
e2e_pane_has "ACCESS   DAT" || fail "the directory listing does not show ACCESS.DAT"
e2e_keys Space
answer "Enter the beginning date. (day/month/year)" "1/7/85"
answer "Enter the ending date.  (day/month/year)." "30/6/86"
e2e_wait_for "Press any ONE key to continue."
e2e_keys Space
expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_pane_has "This completes the current accession data." ||
  fail "the closing message is not left on the terminal"

cat "$golden"/[01]*.prn > "$E2E_DIR/expected_printer"
cmp -s "$SHELFMARK_PRINTER" "$E2E_DIR/expected_printer" ||
  fail "the printer file differs from the golden report: $(cmp "$SHELFMARK_PRINTER" "$E2E_DIR/expected_printer" 2>&1)"
cmp -s "$SHELFMARK_DRIVE_A/ACCESS.DAT" "$golden/mixed_register.dat" ||
  fail "A:ACCESS.DAT was changed"
[ -s "$SHELFMARK_DRIVE_A/ACCESS.DEW" ] && [ -s "$SHELFMARK_DRIVE_A/ACCESS.AUT" ] ||
  fail "the work files are not left on A:"
[ ! -e "$SHELFMARK_DRIVE_A/SORTED.DEW" ] && [ ! -e "$SHELFMARK_DRIVE_A/SORTED.AUT" ] ||
  fail "a sort output is left on A:"

# Without a register: the dates are asked, then the failure screen ends the run.
e2e_tmux kill-server
rm -f "$SHELFMARK_DRIVE_A/ACCESS.DAT" "$SHELFMARK_PRINTER"
e2e_start stockroll
e2e_wait_for "Press any key to continue, Control plus Break to abort."
e2e_keys Space
e2e_wait_for "File not found"
e2e_keys Space
answer "Enter the beginning date. (day/month/year)" ""
answer "Enter the ending date.  (day/month/year)." ""
e2e_wait_for "Press any ONE key to continue."
e2e_keys Space
expect_eq "$(e2e_wait_exit)" 1 "exit status after the failure screen"
e2e_pane_has "PROBLEM!" || fail "the failure screen is not left on the terminal"
e2e_pane_has "Good luck!" || fail "the failure screen is not left whole on the terminal"
e2e_pane_has_line "File not found in module STOCKROLL: A:ACCESS.DAT ($SHELFMARK_DRIVE_A/ACCESS.DAT)" ||
  fail "no line after the end names the register that failed"
[ ! -e "$SHELFMARK_PRINTER" ] || fail "something was printed"

echo "stockroll_test: all passed"
