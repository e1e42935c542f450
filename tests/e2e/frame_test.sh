#!/bin/bash
# BOOKSLIP's frame on the real terminal: title, instructions, menu and the exit question; the
# break at the menu; a menu answer outside 0 to 255 and its failure report.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

# The pane row N (counted from 1), trailing blanks removed.
pane_row() { e2e_pane | sed -n "${1}p" | sed 's/ *$//'; }
pad() { printf '%*s%s' "$(($1 - 1))" '' "$2"; }

pass_opening_screens() {
  e2e_start bookslip
  e2e_wait_for ">>-->*   Press any key to continue   *<--<<"
  expect_eq "$(pane_row 3)" "$(pad 25 BOOKSLIP)" "title row 3"
  expect_eq "$(pane_row 17)" "$(pad 21 ' Control plus Break')" "title row 17"
  e2e_keys Space
  e2e_wait_for "-={ Press any key when ready to proceed. }=-"
  expect_eq "$(pane_row 7)" "$(pad 12 'Insert your data disk (formatted) in drive A.')" \
    "instruction row 7"
  e2e_keys Enter
  e2e_wait_for "Enter a number"
  expect_eq "$(pane_row 5)" "$(pad 30 MENU)" "menu row 5"
  expect_eq "$(pane_row 13)" "$(pad 25 '4)  Exit Program')" "menu row 13"
  expect_eq "$(pane_row 16)" "?" "the prompt on row 16"
}

# The main road out: 4, then Y.
pass_opening_screens
e2e_type 4
e2e_keys Enter
e2e_wait_for "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)"
e2e_type Y
e2e_keys Enter
expect_eq "$(e2e_wait_exit)" 0 "exit status after the exit question"
e2e_pane_has "To restart, type BOOKSLIP and Enter." ||
  fail "the farewell screen is not left on the terminal"
grep -qE '(^| )icanon( |$)' <<<"$(e2e_modes_after)" || fail "the terminal was left raw"
e2e_cleanup_session() { e2e_tmux kill-session -t e2e 2>/dev/null; }
e2e_cleanup_session

# Control plus C at the menu: *Break*, the closing key wait, status 130.
pass_opening_screens
e2e_keys C-c
e2e_wait_for "*Break*"
e2e_wait_for "Hit any key to return to system"
expect_eq "$(pane_row 17)" "*Break*" "*Break* on the row below the prompt"
expect_eq "$(e2e_key_until_exit Space)" 130 "exit status after a break"
e2e_cleanup_session

# A menu answer of 256: the failure report, then the message again on the restored terminal.
pass_opening_screens
e2e_type 256
e2e_keys Enter
e2e_wait_for "Illegal function call in module BOOKSLIP"
expect_eq "$(pane_row 17)" "Illegal function call in module BOOKSLIP" "the report's row"
expect_eq "$(e2e_key_until_exit Space)" 1 "exit status after a failure report"
e2e_wait_for "Illegal function call in module BOOKSLIP"
[ -e "$SHELFMARK_PRINTER" ] && fail "the frame wrote a printer file"

echo "frame_test: all passed"
