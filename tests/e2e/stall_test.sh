#!/bin/bash
# A printer port switched off line: SHELFMARK_PRINTER is a FIFO that is held open and already
# full, so the patron list's first byte finds a printer that takes nothing. The program waits on
# it with the terminal watched: Control plus C then stops it with "*Break*" and the break's
# status, long before the printer's 30-second timeout.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

export SHELFMARK_PRINTER="$E2E_DIR/lpt1"
mkfifo "$SHELFMARK_PRINTER" || fail "no FIFO"
exec 3<>"$SHELFMARK_PRINTER"          # the port's other end, never read
head -c 65536 /dev/zero >&3           # a pipe's worth on Linux: the port takes no more
printf '"Smith","Jo A.","1234","03/91","Box 12","Crossroads","ID",96691,"555-1234"\r\n' \
  > "$E2E_WORK/PATRON.DAT"

e2e_start readreg
answer "Enter a number for choice." 2
e2e_wait_for "Press any key when ready to proceed."
pid=$(e2e_pid)
e2e_keys Space
# The printer is opened at the list's first byte, which it does not take.
e2e_until sh -c "ls -l /proc/$pid/fd | grep -qF '$SHELFMARK_PRINTER'" ||
  fail "the printer was never opened"
e2e_keys C-c
e2e_wait_for "*Break*"
expect_eq "$(e2e_key_until_exit Space)" 130 "exit status"

echo "stall_test: all passed"
