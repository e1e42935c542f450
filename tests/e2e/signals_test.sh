#!/bin/bash
# Every signal that ends READREG gives the terminal back as it was (the modes of `stty -g`, the
# main screen) with the status 128 plus the signal; SIGPIPE changes nothing; SIGTSTP gives the
# terminal back and stops, SIGCONT takes it again, draws the whole screen and keys still reach
# the program at once.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

menu="Enter a number for choice."

# start_readreg: READREG in the pane, the pane's modes before it kept in $E2E_DIR/modes.before.
start_readreg() {
  # shellcheck disable=SC2016 # expanded by the pane's shell
  e2e_start_in "$E2E_WORK" bash -c 'stty -g > "$0"; exec "$@"' "$E2E_DIR/modes.before" \
    "$E2E_BIN/readreg"
  e2e_wait_raw
  e2e_wait_for "$menu"
}

modes_now() { stty -g < "$(e2e_tmux display -p -t e2e '#{pane_tty}')"; }
modes_as_before() { [ "$(modes_now)" = "$(cat "$E2E_DIR/modes.before")" ]; }
given_back() { modes_as_before && [ "$(e2e_alternate_screen)" = 0 ]; }
taken_over() { e2e_in_raw_mode && [ "$(e2e_alternate_screen)" = 1 ]; }
stopped() { ps -o stat= -p "$1" | grep -q '^T'; }
screen_as_before() { [ "$(e2e_pane)" = "$before" ]; }

for signal in HUP TERM QUIT USR1 USR2 ALRM XCPU; do
  start_readreg
  kill -s "$signal" "$(e2e_pid)"
  expect_eq "$(e2e_wait_exit)" $((128 + $(kill -l "$signal"))) "exit status after SIG$signal"
  given_back || fail "SIG$signal left the terminal as $(modes_now), alternate screen $(e2e_alternate_screen)"
  e2e_tmux kill-server
done

start_readreg
pid=$(e2e_pid)
before=$(e2e_pane)
kill -s PIPE "$pid"
kill -s TSTP "$pid"
e2e_until stopped "$pid" || fail "SIGTSTP did not stop the program"
given_back || fail "the stopped program kept the terminal as $(modes_now)"
e2e_tmux send-keys -t e2e -l "typed while stopped"  # thrown away by the stop: no shell command
kill -s CONT "$pid"
e2e_until taken_over || fail "SIGCONT did not take the terminal back"
e2e_until screen_as_before || fail "the screen was not drawn again"
e2e_type 3
e2e_wait_for "? 3"  # no Enter yet: taken key by key, as in raw mode only
e2e_keys Enter
expect_eq "$(e2e_wait_exit)" 0 "exit status after the stop"
given_back || fail "the end after the stop left the terminal as $(modes_now)"

echo "signals_test: all passed"
