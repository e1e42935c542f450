#!/bin/bash
# The print spooler as BOOKSLIP's printer, with an `lp` of the test's own on PATH. A queue that
# refuses the card job fails it with "Device fault" before the accession update, so the register
# is unchanged, and lp's own reason stands below the last screen. A queue that takes the jobs
# gets each print job as one spooler job at that job's end, while the program still runs, and
# the jobs hold the bytes the printer file gets.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

examples="$(dirname "$0")/../../examples"
bin="$E2E_DIR/bin"
jobs="$E2E_DIR/jobs"
mkdir -p "$bin" "$jobs"
export PATH="$bin:$PATH"
cp "$examples/A/CARDFILE.DAT" "$examples/A/ACCESS.DAT" "$SHELFMARK_DRIVE_A/"
cp "$examples/A/ACCESS.DAT" "$E2E_DIR/access_before"

# spooler BODY: the fake lp's shell script.
spooler() {
  printf '#!/bin/sh\n%s\n' "$1" > "$bin/lp"
  chmod +x "$bin/lp"
}

# to_menu: BOOKSLIP started and at its menu's question.
to_menu() {
  e2e_start bookslip
  e2e_wait_for "Press any key to continue"
  e2e_keys Space
  e2e_wait_for "Press any key when ready to proceed."
  e2e_keys Space
  e2e_wait_for "Enter a number"
}

# card_job: choice 2 without a test card.
card_job() {
  answer "Enter a number" 2
  e2e_wait_for "If everything's ready, press any key."
  e2e_keys Space
  answer "Would you like to print a test card for alignment? (Y/N)" n
}

# A queue that does not exist.
spooler 'cat > /dev/null
echo "lp: The printer or class does not exist." >&2
echo "lp: a second line" >&2
exit 1'
export SHELFMARK_PRINTER=lp:NOPE
to_menu
card_job
e2e_wait_for "Device fault in module BOOKSLIP"
expect_eq "$(e2e_key_until_exit Space)" 1 "exit status after a refused card job"
same_bytes "$SHELFMARK_DRIVE_A/ACCESS.DAT" "$E2E_DIR/access_before" \
  "A:ACCESS.DAT after a refused card job"
# Too long for one line of 80 columns: the reason goes on a line of its own.
e2e_pane_has "Printed 0 jobs to the spooler queue NOPE;" &&
  e2e_pane_has "  it refused a job: lp: The printer or class does not exist." ||
  fail "the line after the run does not quote lp"

# A queue that takes every job: each in a file of its own, numbered from 0.
e2e_tmux kill-server
spooler "echo \"\$@\" >> '$E2E_DIR/arguments'
n=\$(ls '$jobs' | wc -l)
cat > '$jobs/.part' && mv '$jobs/.part' '$jobs/job'\$n"
export SHELFMARK_PRINTER=lp:Front_Desk
to_menu
card_job
e2e_wait_for "Enter a number"
[ -s "$jobs/job0" ] || fail "the card job did not reach the spooler at its end"
answer "Enter a number" 3
e2e_wait_for "When ready to proceed, press any key."
e2e_keys Space
e2e_wait_for "Enter a number"
[ -s "$jobs/job1" ] || fail "the label job did not reach the spooler at its end"
answer "Enter a number" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" y
expect_eq "$(e2e_wait_exit)" 0 "exit status"
expect_eq "$(find "$jobs" -type f -name 'job*' | wc -l)" 2 "spooler jobs for two print jobs"
expect_eq "$(cat "$E2E_DIR/arguments")" "-o raw -d Front_Desk
-o raw -d Front_Desk" "lp's arguments"
e2e_pane_has_line "Printed 2 jobs to the spooler queue Front_Desk" || fail "no line for the jobs"
expect_eq "$(($(tr -cd '\n' < "$jobs/job0" | wc -c) % 18))" 0 "the card job's lines in cards"

# The same two jobs to a printer file: the same bytes, the cards first.
e2e_tmux kill-server
cp "$E2E_DIR/access_before" "$SHELFMARK_DRIVE_A/ACCESS.DAT"
export SHELFMARK_PRINTER="$E2E_DIR/printer.prn"
to_menu
card_job
answer "Enter a number" 3
e2e_wait_for "When ready to proceed, press any key."
e2e_keys Space
answer "Enter a number" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" y
expect_eq "$(e2e_wait_exit)" 0 "exit status with a printer file"
cat "$jobs/job0" "$jobs/job1" > "$E2E_DIR/spooled"
same_bytes "$SHELFMARK_PRINTER" "$E2E_DIR/spooled" "the spooled jobs against the printer file"

echo "spooler_test: all passed"
