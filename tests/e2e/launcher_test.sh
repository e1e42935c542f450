#!/bin/bash
# shelfmark, the launcher: its menu without a terminal, a program started under its own name,
# and on the terminal READREG chosen from the menu, run in C: at $SHELFMARK_HOME/C, its lines
# after the end shown on the launcher's screen, Control-C reaching READREG alone, and Quit.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

launcher="$E2E_BIN/shelfmark"
"$launcher" </dev/null >/dev/null 2>"$E2E_DIR/err"
expect_eq "$?" 2 "status of the menu without a terminal"
expect_eq "$(wc -l <"$E2E_DIR/err")" 1 "lines on standard error without a terminal"

# Installed as READREG (a link to the launcher), it is READREG, with READREG's answers.
mkdir "$E2E_DIR/links"
ln -s "$launcher" "$E2E_DIR/links/READREG"
[[ "$("$E2E_DIR/links/READREG" --version)" =~ ^READREG\ \(Shelfmark\) ]] ||
  fail "READREG through the link does not answer as READREG"
"$E2E_DIR/links/READREG" --bogus 2>/dev/null
expect_eq "$?" 2 "READREG's own status for an argument it does not take, through the launcher"

patrons='"Alvarez","Maria T.","B1002","06/92","P.O. Box 17","Lewiston","ID",1234,""'
mkdir -p "$SHELFMARK_HOME/C"
printf '%s\r\n' "$patrons" > "$SHELFMARK_HOME/C/PATRON.DAT"

e2e_start shelfmark
e2e_wait_for "S H E L F M A R K"
e2e_type 3
answer "Enter a number for choice." 2
e2e_wait_for "Press any key when ready to proceed."
e2e_keys Space
answer "Enter a number for choice." 3
e2e_wait_for "READREG has ended."
printed=$(stat -c %s "$SHELFMARK_PRINTER") || fail "READREG printed nothing"
e2e_pane_has "Printed $printed bytes to" || fail "the launcher does not show READREG's line"
grep -q Alvarez "$SHELFMARK_PRINTER" || fail "READREG did not list C:PATRON.DAT of the home"
e2e_keys Space
e2e_wait_for "Press the number or letter of your choice."

# A SIGINT to the launcher while READREG runs is ignored, as a shell ignores it; Control-C is
# READREG's Break, and the menu comes back after READREG's closing key.
e2e_type 3
e2e_wait_for "Enter a number for choice."
kill -INT "$(e2e_pid)"
e2e_keys C-c
e2e_wait_for "*Break*"
deadline=$((SECONDS + E2E_TIMEOUT))
until e2e_pane_has "Press the number or letter of your choice."; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the menu did not come back after READREG's Break"
  e2e_keys Space  # "Hit any key" drops the keys of its short pause: pressed until it takes one
  e2e_until_short e2e_pane_has "Press the number or letter of your choice."
done

e2e_type 8
e2e_wait_for "Where is my data"
e2e_pane_has "Drive C:          $SHELFMARK_HOME/C" || fail "where does not name C:"
e2e_keys Space
e2e_wait_for "Press the number or letter of your choice."
e2e_type q
expect_eq "$(e2e_wait_exit)" 0 "the launcher's status after Quit"
expect_eq "$(e2e_alternate_screen)" 0 "the alternate screen after Quit"

echo "launcher_test: all passed"
