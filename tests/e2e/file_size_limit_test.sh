#!/bin/bash
# A file size limit (`ulimit -f`) that a confirmed patron's line would cross: READREG reports
# "Disk full" as for a full disk, PATRON.DAT keeps its whole lines and no part of the new one,
# and the terminal is given back as it was.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

limit_blocks=4  # bash counts the limit in blocks of 1024 bytes
patron='"Smith","Jo A.","1234","03/91","Box 12","Crossroads","ID",96691,"555-1234"'
# Whole lines up to a little below the limit: the next patron's line crosses it.
while [ "$(stat -c %s "$E2E_DIR/patrons" 2>/dev/null || echo 0)" -lt $((limit_blocks * 1024 - 40)) ]; do
  printf '%s\r\n' "$patron" >> "$E2E_DIR/patrons"
done
cp "$E2E_DIR/patrons" "$E2E_WORK/PATRON.DAT"

# shellcheck disable=SC2016 # expanded by the pane's shell
e2e_start_in "$E2E_WORK" bash -c 'stty -g > "$0"; ulimit -f "$1"; exec "$2"' \
  "$E2E_DIR/modes.before" "$limit_blocks" "$E2E_BIN/readreg"
answer "Enter a number for choice." 1
answer_patron "Maria T." Alvarez B1002 06/92 "P.O. Box 17" "Lewiston, ID, 01234" "(208) 555-0199"
answer "Are these entries correct? (Y/N)" y
e2e_wait_for "Disk full in module READREG"
expect_eq "$(e2e_key_until_exit Space)" 1 "exit status"

same_bytes "$E2E_WORK/PATRON.DAT" "$E2E_DIR/patrons" "PATRON.DAT"
modes=$(stty -g < "$(e2e_tmux display -p -t e2e '#{pane_tty}')")
expect_eq "$modes" "$(cat "$E2E_DIR/modes.before")" "the terminal's modes"
expect_eq "$(e2e_alternate_screen)" 0 "the alternate screen"
e2e_pane_has "Disk full in module READREG" || fail "the report is not left on the terminal"

echo "file_size_limit_test: all passed"
