#!/bin/bash
# A PATRON.DAT of 20 GB of NULs (a sparse file: no disk is used), one field that never ends: the
# real READREG's patron list reads it until Control-C, SIGTERM or SIGHUP ends the read, each as
# it ends any other step.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

# Bytes the program has read so far.
bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$(e2e_pid)/io" 2>/dev/null || echo 0; }
reading() { [ "$(bytes_read)" -gt $((64 * 1024 * 1024)) ]; }

for way in C-c TERM HUP; do
  truncate -s 20G "$E2E_WORK/PATRON.DAT"
  e2e_start readreg
  answer "Enter a number for choice." 2
  e2e_wait_for "Press any key when ready to proceed."
  e2e_keys Space
  e2e_until reading || fail "READREG never read PATRON.DAT"
  case $way in
    C-c)
      e2e_keys C-c
      e2e_wait_for "*Break*"
      expect_eq "$(e2e_key_until_exit Space)" 130 "exit status after Control-C"
      ;;
    *)
      kill -"$way" "$(e2e_pid)"
      expect_eq "$(e2e_wait_exit)" $((128 + $(kill -l "$way"))) "exit status after SIG$way"
      ;;
  esac
  e2e_tmux kill-server 2>/dev/null
  rm -f "$E2E_WORK/PATRON.DAT"
done

echo "read_break_test: all passed"
