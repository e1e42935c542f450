#!/bin/bash
# The real terminal under BOOKSLIP: a window smaller than 80 x 25 shows a notice until it is
# large enough again, and then the program's screen comes back whole; Control plus C ends the
# program meanwhile.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

notice="Please make this window at least 80 x 25; it is 60 x 20."

screen_drawn() { e2e_pane | grep -q '[^ ]'; }
screen_as_before() { [ "$(e2e_pane)" = "$before" ]; }

e2e_start bookslip
e2e_wait_raw
e2e_until screen_drawn || fail "nothing on the screen"
before=$(e2e_pane)

e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_for "$notice"

e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_until screen_as_before || fail "the screen did not come back as it was"

kill -TERM "$(e2e_pid)"
expect_eq "$(e2e_wait_exit)" 143 "exit status after SIGTERM"
e2e_tmux kill-server

# Control plus C still ends the program while the window is too small to show it anything.
e2e_start bookslip
e2e_wait_raw
e2e_until screen_drawn || fail "nothing on the screen"
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_for "$notice"
e2e_keys C-c
expect_eq "$(e2e_wait_exit)" 130 "exit status after a break in a small window"
grep -qE '(^| )icanon( |$)' <<<"$(e2e_modes_after)" || fail "the break left the terminal raw"

echo "terminal_test: all passed"
