#!/bin/bash
# The spooler's PDF jobs on a real CUPS: a cupsd of the test's own (its configuration, spool and
# logs in the test's folder, listening on a socket there), with one queue whose device is a
# backend of the test's own that keeps each job it is sent. BOOKSLIP's test card and cards
# printed with SHELFMARK_PRINTER=lp-pdf:Keep arrive as PDFs of the card's size, titled, with the
# card's media and no scaling; with the queue rejecting jobs, READREG's list fails with "Device
# fault" and the line after the run quotes lp.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

for command in /usr/sbin/cupsd lpadmin lp lpstat cupsreject pdfinfo; do
  if ! command -v "$command" > /dev/null; then
    echo "cups_test: skipped, no $command here (packages cups-daemon, cups-client, poppler-utils)"
    exit 77
  fi
done
if [ "$(id -u)" != 0 ]; then
  echo "cups_test: skipped, a cupsd of the test's own runs only as root"
  exit 77
fi

cups="$E2E_DIR/cups"
kept="$E2E_DIR/kept"  # job N's arguments and file in kept/jobN
mkdir -p "$cups/conf" "$cups/bin/backend" "$cups/spool/tmp" "$cups/cache" "$cups/state" \
  "$cups/log" "$kept"
# cupsd starts its backends through its own helper; the backend is ours alone.
ln -s /usr/lib/cups/daemon "$cups/bin/daemon"
# Run as root (mode 0700), so that it reaches the test's folder; with no arguments it names
# itself, as CUPS asks of every backend.
cat > "$cups/bin/backend/keep" <<SCRIPT
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct keep "Unknown" "Shelfmark test keeper"'; exit 0; }
job="$kept/job\$1"
mkdir -p "\$job"
printf '%s\n' "\$@" > "\$job/argv"
if [ -n "\$6" ]; then cp "\$6" "\$job/file"; else cat > "\$job/file"; fi
touch "\$job/done"
SCRIPT
chmod 0700 "$cups/bin/backend/keep"
cat > "$cups/conf/cups-files.conf" <<CONF
ServerBin $cups/bin
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
DataDir /usr/share/cups
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
FileDevice No
CONF
cat > "$cups/conf/cupsd.conf" <<CONF
Listen $cups/cups.sock
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF

/usr/sbin/cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" \
  > "$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
cups_cleanup() {
  kill "$cupsd_pid" 2> /dev/null
  wait "$cupsd_pid" 2> /dev/null
  e2e_cleanup
}
trap cups_cleanup EXIT
export CUPS_SERVER="$cups/cups.sock"
scheduler_up() { [ -S "$CUPS_SERVER" ] && lpstat -r 2> /dev/null | grep -q "is running"; }
e2e_until scheduler_up || fail "cupsd did not start: $(cat "$cups/log/cupsd.out")"
lpadmin -p Keep -v keep:/ -E 2> /dev/null || fail "no queue Keep: $(tail -3 "$cups/log/error_log")"

export SHELFMARK_PRINTER=lp-pdf:Keep
export TMPDIR="$E2E_DIR/tmp"  # where the PDFs wait for lp
mkdir -p "$TMPDIR"
printf '"","LP","pb","The Shipping News","","","Proulx, E. Annie","PRO","F","","","","",' \
  > "$SHELFMARK_DRIVE_A/CARDFILE.DAT"
printf '"Scribner","1993","G-10/85","22.00",""\r\n' >> "$SHELFMARK_DRIVE_A/CARDFILE.DAT"

e2e_start_bookslip 2
e2e_wait_for "If everything's ready, press any key."
e2e_keys Space
answer "Would you like to print a test card for alignment? (Y/N)" y
answer "Another test run? (Y/N)" n
answer "Enter a number" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" y
expect_eq "$(e2e_wait_exit)" 0 "exit status of BOOKSLIP"
e2e_pane_has "Printed 2 PDF jobs to the spooler queue Keep" || fail "no line for the two jobs"
expect_eq "$(find "$TMPDIR" -type f | wc -l)" 0 "PDFs left in the temporary folder"

# check_job N TITLE PAGES: job N as the backend got it.
check_job() {
  local job="$kept/job$1"
  e2e_until test -e "$job/done" || fail "job $1 never reached the backend"
  expect_eq "$(sed -n 3p "$job/argv")" "$2" "job $1's title"
  local options
  options=$(sed -n 5p "$job/argv")
  [[ " $options " == *" media=na_index-3x5_3x5in "* ]] || fail "job $1's media: $options"
  [[ " $options " == *" print-scaling=none "* ]] || fail "job $1 scaled: $options"
  expect_eq "$(head -c 5 "$job/file")" "%PDF-" "job $1's file"
  pdfinfo "$job/file" > "$job/info" || fail "job $1 is no PDF a reader opens"
  grep -q '^Page size: *360 x 216 pts' "$job/info" || fail "job $1 is no 5 x 3 inch card"
  grep -q "^Pages: *$3\$" "$job/info" || fail "job $1 is not $3 cards: $(cat "$job/info")"
}
check_job 1 "BOOKSLIP test card" 1
check_job 2 "BOOKSLIP catalogue cards" 3

# A queue that rejects jobs: READREG's list fails at its end, and lp says why.
cupsreject Keep || fail "cupsreject"
cp "$(dirname "$0")/../../examples/C/PATRON.DAT" "$E2E_WORK/"
e2e_tmux kill-server
e2e_start readreg
answer "Enter a number for choice." 2
e2e_wait_for "Press any key when ready to proceed."
e2e_keys Space
e2e_wait_for "Device fault in module READREG"
expect_eq "$(e2e_key_until_exit Space)" 1 "exit status after a rejected list"
e2e_pane_has "Printed 0 PDF jobs to the spooler queue Keep;" &&
  e2e_pane_has "  it refused a job: lp: Destination \"Keep\" is not accepting jobs." ||
  fail "the line after the run does not quote lp"
[ ! -e "$kept/job3" ] || fail "a rejected job reached the backend"
expect_eq "$(find "$TMPDIR" -type f | wc -l)" 0 "PDFs left after the refusal"

echo "cups_test: all passed"
