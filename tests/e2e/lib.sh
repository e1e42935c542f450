# shellcheck shell=bash
# Helpers for the end-to-end tests: a real binary in an 80 x 25 tmux pane of its own tmux server,
# with its own Shelfmark folders, drives, printer file and working directory. Source it:
#   . "$(dirname "$0")/lib.sh"
#   e2e_start bookslip; e2e_wait_for "MAIN MENU"; e2e_type 4; e2e_keys Enter; e2e_wait_exit
# Waits poll the pane against a deadline; no test sleeps for a fixed time.

set -u

E2E_BIN=${SHELFMARK_BIN:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/bin}
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/shelfmark-e2e.XXXXXX")
E2E_SOCKET="$E2E_DIR/tmux.socket"  # a tmux server of our own, never the user's
E2E_TIMEOUT=${E2E_TIMEOUT:-10}  # seconds a wait may take before the test fails

export SHELFMARK_HOME="$E2E_DIR/home"
export SHELFMARK_DRIVE_A="$E2E_DIR/A"
export SHELFMARK_DRIVE_B="$E2E_DIR/B"
export SHELFMARK_PRINTER="$E2E_DIR/printer.prn"
E2E_WORK="$E2E_DIR/work"  # the working directory: drive C:
mkdir -p "$SHELFMARK_HOME" "$SHELFMARK_DRIVE_A" "$SHELFMARK_DRIVE_B" "$E2E_WORK"

# The pane the helpers drive, and where its program's id and exit status are kept; e2e_use
# switches both, for a test that runs programs side by side.
E2E_SESSION=e2e
E2E_STATE="$E2E_DIR"
# e2e_use NAME: the helpers drive the pane NAME from here on.
e2e_use() {
  E2E_SESSION=$1
  E2E_STATE="$E2E_DIR/$1.state"
  mkdir -p "$E2E_STATE"
}

e2e_tmux() { tmux -u -S "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if e2e_tmux has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "--- pane:" >&2
    e2e_pane >&2
  fi
  exit 1
}

# expect_eq ACTUAL EXPECTED WHAT
expect_eq() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }

# e2e_start PROGRAM [ARG...]: starts $E2E_BIN/PROGRAM in the working directory, in the pane.
# When it ends, its exit status and the pane's terminal modes (stty -a) are kept for the test,
# and the pane stays open with what the program left on the screen.
e2e_start() {
  local program="$E2E_BIN/$1"
  shift
  [ -x "$program" ] || fail "no program $program"
  e2e_start_in "$E2E_WORK" "$program" "$@"
}

# e2e_start_in FOLDER COMMAND [ARG...]: the same for any command, started in FOLDER.
e2e_start_in() {
  local folder=$1
  shift
  rm -f "$E2E_STATE/pid" "$E2E_STATE/status" "$E2E_STATE/stty"
  cat > "$E2E_STATE/run.sh" <<SCRIPT
cd "$folder" || exit 1
sh -c 'echo \$\$ > "\$0"; exec "\$@"' "$E2E_STATE/pid" "\$@"
echo \$? > "$E2E_STATE/status.new"
stty -a > "$E2E_STATE/stty" 2>&1
mv "$E2E_STATE/status.new" "$E2E_STATE/status"
exec sleep 3600
SCRIPT
  # A tmux server that dies as it starts ("server exited unexpectedly", seen once on a loaded
  # fresh machine, never reproduced) is started once more; any other failure is the test's.
  local tries=1
  until e2e_tmux new-session -d -x 80 -y 25 -s "$E2E_SESSION" -- sh "$E2E_STATE/run.sh" "$@" \
    2> "$E2E_STATE/tmux.err"; do
    if [ $tries -ge 2 ] || ! grep -q "server exited unexpectedly" "$E2E_STATE/tmux.err"; then
      fail "tmux did not start: $(cat "$E2E_STATE/tmux.err")"
    fi
    tries=$((tries + 1))
    e2e_tmux kill-server 2> /dev/null
    rm -f "$E2E_STATE/pid" "$E2E_STATE/status"
  done
}

# e2e_until COMMAND...: true as soon as COMMAND succeeds, false after the deadline.
e2e_until() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

e2e_pane() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_pane_has() { e2e_pane | grep -qF -- "$1"; }
# e2e_pane_has_line TEXT: TEXT on the pane, in a line that may have wrapped at column 80.
e2e_pane_has_line() { e2e_tmux capture-pane -p -J -t "$E2E_SESSION" | grep -qF -- "$1"; }

# e2e_wait_for TEXT: until TEXT is on the pane.
e2e_wait_for() { e2e_until e2e_pane_has "$1" || fail "'$1' never appeared"; }

# e2e_keys KEY...: tmux key names (Enter, Escape, Left, F1, C-c, BSpace, ...).
e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
# e2e_type TEXT: the characters of TEXT, as typed.
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"; }

e2e_pid() {
  e2e_until test -s "$E2E_STATE/pid" || fail "the program never started"
  cat "$E2E_STATE/pid"
}

# The pane's terminal modes now, as stty shows them.
e2e_modes() { stty -a < "$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_tty}')"; }
e2e_in_raw_mode() { e2e_modes | grep -qE '(^| )-icanon( |$)'; }
# e2e_wait_raw: until the program has taken over the terminal.
e2e_wait_raw() { e2e_until e2e_in_raw_mode || fail "the terminal never went to raw mode"; }

# 1 while the pane shows the alternate screen, else 0.
e2e_alternate_screen() { e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}'; }

# e2e_wait_exit: until the program has ended; prints its exit status.
e2e_wait_exit() {
  e2e_until test -s "$E2E_STATE/status" || fail "the program did not end"
  cat "$E2E_STATE/status"
}

# e2e_key_until_exit KEY: presses KEY, again and again, until the program ends; prints its exit
# status. For the closing "Hit any key to return to system", which throws away keys typed during
# its short pause, so that one key sent as soon as the text shows may be lost.
e2e_key_until_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$E2E_STATE/status" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end on $1"
    e2e_keys "$1"
    e2e_until_short test -s "$E2E_STATE/status"
  done
  cat "$E2E_STATE/status"
}

# e2e_until_short COMMAND...: like e2e_until, for a fraction of a second.
e2e_until_short() {
  local tries=6
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# The terminal modes the program left behind (after e2e_wait_exit).
e2e_modes_after() { cat "$E2E_STATE/stty"; }

# What the program sent to the printer (the printer file), byte for byte.
e2e_printer() { cat "$SHELFMARK_PRINTER" 2>/dev/null; }

# e2e_start_bookslip CHOICE: BOOKSLIP started and led past its title and instruction screens to
# CHOICE of its menu.
e2e_start_bookslip() {
  e2e_start bookslip
  e2e_wait_for "Press any key to continue"
  e2e_keys Space
  e2e_wait_for "Press any key when ready to proceed."
  e2e_keys Space
  answer "Enter a number" "$1"
}

# e2e_start_bookslip_entry: the same to menu choice 1, the entry job.
e2e_start_bookslip_entry() {
  e2e_start_bookslip 1
}

# e2e_enter_book TITLE [COLLECTION]: one novel's questions, up to its confirmation at the review;
# COLLECTION (LP, R, ...) answers the collection question, none when not given.
e2e_enter_book() {
  answer "Is this a Juvenile or YA book?" ""
  answer "Is this a paperback binding? (Y/N)" n
  answer "If the item is none of the above, press Enter." "${2:-}"
  answer "Enter book title." "$1"
  answer "Enter subtitle, if any." ""
  answer "Enter Author (e.g. 'Jones, Arthur')" "Proulx, E. Annie"
  answer "Enter publisher." Scribner
  answer "Enter publication year." 1993
  answer "CATEGORY CODES" F
  answer "Enter the Library of Congress card No." ""
  answer "Enter acquisition code date, e.g. G-9/85." G-10/85
  answer "Enter acquisition price. (Omit dollar sign)" 22.00
  answer "Are these entries correct? (Y/N)" y
}

# e2e_stockroll_report: STOCKROLL started, its two notices passed and the year from 1/7/85 to
# 30/6/86 asked for, up to the key wait after the report.
e2e_stockroll_report() {
  e2e_start stockroll
  e2e_wait_for "Press any key to continue, Control plus Break to abort."
  e2e_keys Space
  e2e_wait_for "If not, then press Control plus Break."
  e2e_keys Space
  answer "Enter the beginning date. (day/month/year)" "1/7/85"
  answer "Enter the ending date.  (day/month/year)." "30/6/86"
  e2e_wait_for "Press any ONE key to continue."
}

# answer PROMPT TEXT: waits for PROMPT on the pane, then types TEXT and Enter.
answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_keys Enter
}

# answer_patron FIRST LAST CARD EXPIRES ADDRESS PLACE PHONE: READREG's seven questions of one
# patron, in their order, up to the review screen.
answer_patron() {
  answer "Enter the patron's first name and initial." "$1"
  answer "Enter the patron's last name." "$2"
  answer "Enter the patron's library card number." "$3"
  answer "Enter the card's expiration date (mo/yr) e.g. 03/91." "$4"
  answer "(Street address, P.O. Box no., or route and box no.)" "$5"
  answer "e.g. Crossroads, ID, 96691" "$6"
  answer "if other than local area." "$7"
}

# same_bytes FILE EXPECTED WHAT: fails unless FILE holds exactly the bytes of EXPECTED.
same_bytes() {
  cmp -s "$1" "$2" || fail "$3 differs from what was expected: $(cmp "$1" "$2" 2>&1)"
}
