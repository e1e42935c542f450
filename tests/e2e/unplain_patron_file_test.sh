#!/bin/bash
# A PATRON.DAT that is a named pipe nobody writes, or a link to /dev/zero, where the patron list
# reads it: the real READREG fails at once with "Path/File access error" instead of waiting for
# ever or reading without end, and gives the terminal back.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

for kind in fifo zero; do
  rm -f "$E2E_WORK/PATRON.DAT"
  case $kind in
    fifo) mkfifo "$E2E_WORK/PATRON.DAT" ;;
    zero) ln -s /dev/zero "$E2E_WORK/PATRON.DAT" ;;
  esac
  e2e_start readreg
  answer "Enter a number for choice." 2
  e2e_wait_for "Press any key when ready to proceed."
  e2e_keys Space
  e2e_wait_for "Path/File access error in module READREG"
  expect_eq "$(e2e_key_until_exit Space)" 1 "exit status with a $kind as PATRON.DAT"
  e2e_tmux kill-server 2>/dev/null
done

echo "unplain_patron_file_test: all passed"
