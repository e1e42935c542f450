#!/bin/bash
# The command line and the ways out of BOOKSLIP: --help, --version, bad arguments, no terminal,
# and SIGTERM and SIGHUP leaving the terminal as it was.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

bin="$E2E_BIN/bookslip"
[ -x "$bin" ] || fail "no $bin"

# A home with nothing in it and no Shelfmark variables: a run that touches no file leaves it so.
bare_run() {
  env -i PATH="$PATH" HOME="$E2E_DIR/bare" "$bin" "$@"
}
mkdir -p "$E2E_DIR/bare"

help=$(bare_run --help)
expect_eq "$?" 0 "--help status"
for text in "Usage: bookslip" BOOKSLIP SHELFMARK_HOME SHELFMARK_DRIVE_A SHELFMARK_DRIVE_B \
    SHELFMARK_PRINTER "lp:QUEUE" "lp-pdf:QUEUE" "pdf:FOLDER" "file:PATH" "\$SHELFMARK_HOME/Printed" \
    Enter Backspace Insert Control-C "80 x 25"; do
  grep -qF -- "$text" <<<"$help" || fail "--help does not mention $text"
done

version=$(bare_run --version)
expect_eq "$?" 0 "--version status"
[[ "$version" =~ ^BOOKSLIP\ \(Shelfmark\)\ [0-9]+\.[0-9]+ ]] || fail "--version says '$version'"

for arguments in "--bogus" "-h" "--help --version" "A:CARDFILE.DAT"; do
  # shellcheck disable=SC2086  # the words are meant to split
  (cd "$E2E_DIR/bare" && bare_run $arguments >"$E2E_DIR/out" 2>"$E2E_DIR/err")
  expect_eq "$?" 2 "status for '$arguments'"
  [ -s "$E2E_DIR/out" ] && fail "'$arguments' wrote to standard output"
  grep -qF "Usage: bookslip" "$E2E_DIR/err" || fail "no usage on standard error for '$arguments'"
  rm -f "$E2E_DIR/out" "$E2E_DIR/err"
  [ -z "$(ls -A "$E2E_DIR/bare")" ] || fail "'$arguments' touched files: $(ls -A "$E2E_DIR/bare")"
done

bare_run </dev/null >/dev/null 2>"$E2E_DIR/err"
expect_eq "$?" 2 "status without a terminal"
expect_eq "$(wc -l <"$E2E_DIR/err")" 1 "lines on standard error without a terminal"
grep -q terminal "$E2E_DIR/err" || fail "the complaint does not say terminal: $(cat "$E2E_DIR/err")"

# SIGTERM and SIGHUP end the program at once with 128 + the signal, terminal restored.
for signal in TERM:143 HUP:129; do
  e2e_start bookslip
  e2e_wait_raw
  expect_eq "$(e2e_alternate_screen)" 1 "alternate screen while running"
  kill "-${signal%:*}" "$(e2e_pid)"
  expect_eq "$(e2e_wait_exit)" "${signal#*:}" "exit status after SIG${signal%:*}"
  modes=$(e2e_modes_after)
  grep -qE '(^| )icanon( |$)' <<<"$modes" || fail "SIG${signal%:*} left the terminal raw: $modes"
  grep -qE '(^| )echo( |$)' <<<"$modes" || fail "SIG${signal%:*} left echo off: $modes"
  expect_eq "$(e2e_alternate_screen)" 0 "alternate screen after SIG${signal%:*}"
  e2e_tmux kill-server
done

echo "cli_test: all passed"
