#!/bin/bash
# Two programs side by side on one set of drives, as two windows on one office PC: whatever
# they do, each record confirmed on a screen is in its file afterwards (or the program that
# would have confirmed it ended with a failure report first), no line is torn, and a file one
# program writes is never emptied or replaced under it by the other. The lock wait is shortened
# by SHELFMARK_LOCK_WAIT_MS, a setting for tests, where a program is meant to meet a lock held
# for long; the transfers racing each other keep the default wait.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

# whole_lines FILE PATTERN: fails unless every line of FILE ends in CR LF and matches PATTERN.
whole_lines() {
  local torn
  torn=$(LC_ALL=C grep -cvE "^$2"$'\r$' "$1")
  [ "$torn" = 0 ] || fail "$1 has $torn lines that are not whole records: $(od -c "$1" | tail -5)"
}

# ---- Two BOOKSLIP entry jobs on one card file: the second meets the first's lock and ends
# with "Permission denied" before asking anything; the first's books stay.
export SHELFMARK_LOCK_WAIT_MS=200
e2e_use first
e2e_start_bookslip 1
e2e_enter_book "The Shipping News"
e2e_wait_for "Another entry? (Y/N)"

e2e_use second
e2e_start_bookslip 1
e2e_wait_for "Permission denied in module BOOKSLIP"
e2e_pane_has "Enter book title." && fail "the second entry job asked for a book"
expect_eq "$(e2e_key_until_exit Space)" 1 "the second entry job's exit status"

e2e_use first
e2e_type y
e2e_keys Enter
e2e_enter_book "Postcards"
answer "Another entry? (Y/N)" n
answer "4)  Exit Program" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" y
expect_eq "$(e2e_wait_exit)" 0 "the first entry job's exit status"
expect_eq "$(grep -c 'The Shipping News\|Postcards' "$SHELFMARK_DRIVE_A/CARDFILE.DAT")" 2 \
  "books of the first entry job in the card file"
whole_lines "$SHELFMARK_DRIVE_A/CARDFILE.DAT" \
  '"","","","(The Shipping News|Postcards)","","","Proulx, E. Annie","PRO",.*"22.00",""'
e2e_tmux kill-server

unset SHELFMARK_LOCK_WAIT_MS  # the races below wait as the programs do on an office PC

# both_answer TEXT: TEXT and Enter typed into both panes, one right after the other.
both_answer() {
  local pane
  for pane in one two; do
    e2e_use "$pane"
    e2e_type "$1"
    e2e_keys Enter
  done
}

# pane_has_either TEXT OTHER: true when the pane shows one of the two.
pane_has_either() { e2e_pane_has "$1" || e2e_pane_has "$2"; }

# A sort whose file another program wrote meanwhile does not complete: the lock keeps writers
# out from the sort's start to the replacement, so the notice must not come.
undisturbed() {
  e2e_pane_has "left unsorted" && fail "the other program wrote the file while it was sorted"
  return 0
}
ended_or_disturbed() { test -s "$E2E_STATE/status" || e2e_pane_has "left unsorted"; }

# ended_whole STATUS PROGRAM: a run that either went through or ended with the report of a file
# in use, and nothing else.
ended_whole() {
  [ "$1" = 0 ] && return
  expect_eq "$1" 1 "$2's exit status"
  e2e_pane_has "Permission denied in module $2" || fail "$2 ended without the report of a file in use"
}

# ---- Two READSLIP transfers of 2,000 patrons each into one A:PATRON.DAT, started together,
# in rounds: the master gains each finished transfer's patrons, none of them torn.
patron_line='"[A-Za-z0-9]+","[A-Za-z .]+","[AB][0-9]+","[0-9/]+","[^"]*","Crossroads","ID",96691,"555-[0-9]{4}"'
for i in $(seq 1000 2999); do
  printf '"Smith%d","Jo","B%d","03/91","12 Elm St.","Crossroads","ID",96691,"555-1234"\r\n' "$i" "$i"
done > "$SHELFMARK_DRIVE_B/PATRON.DAT"
printf '"Baker","Ann","A0007","12/90","Route 2, Box 40","Crossroads","ID",96691,"555-0007"\r\n' \
  > "$SHELFMARK_DRIVE_A/PATRON.DAT"
expected=1
for round in 1 2 3 4; do
  for pane in one two; do
    e2e_use "$pane"
    e2e_start readslip
    e2e_wait_for "Press any key when ready to continue."
    e2e_keys Space
    e2e_wait_for "Another test card? (Y/N)"
  done
  both_answer n
  for pane in one two; do
    e2e_use "$pane"
    e2e_until ended_or_disturbed && undisturbed
    status=$(e2e_wait_exit)
    ended_whole "$status" READSLIP
    [ "$status" = 0 ] && expected=$((expected + 2000))
  done
  e2e_tmux kill-server
  expect_eq "$(wc -l < "$SHELFMARK_DRIVE_A/PATRON.DAT")" "$expected" "patrons in the master after round $round"
  echo "two READSLIP, round $round: $expected patrons in the master, as the finished transfers made it"
  whole_lines "$SHELFMARK_DRIVE_A/PATRON.DAT" "$patron_line"
done

# ---- Two READREG on one PATRON.DAT of 20,000 patrons: one confirms a patron while the other
# sorts the file and checks its sorted copy, in rounds; every confirmed patron stays in the file.
for i in $(seq 10000 29999); do
  printf '"Jones%d","Al","A%d","03/91","1 Main St.","Crossroads","ID",96691,"555-0001"\r\n' "$i" "$i"
done > "$E2E_WORK/PATRON.DAT"
confirmed=0
for round in 1 2 3; do
  for pane in one two; do
    e2e_use "$pane"
    e2e_start readreg
    answer "Enter a number for choice." 1
    answer_patron "Ann" "Pane$pane$round" "B100$round" 06/92 "Box 1" "Crossroads, ID, 96691" "555-0002"
    e2e_wait_for "Are these entries correct? (Y/N)"
  done
  e2e_use one
  answer "Are these entries correct? (Y/N)" y
  e2e_wait_for "Another patron listing? (Y/N)"
  # The first sorts while the second confirms its patron.
  e2e_type n
  e2e_keys Enter
  e2e_use two
  e2e_type y
  e2e_keys Enter
  e2e_until pane_has_either "Another patron listing? (Y/N)" "in module READREG" ||
    fail "the second READREG stopped somewhere else"
  e2e_pane_has "Another patron listing? (Y/N)" && answer "Another patron listing? (Y/N)" n
  for pane in one two; do
    e2e_use "$pane"
    e2e_until pane_has_either "Enter a number for choice." "in module READREG" ||
      undisturbed || fail "READREG stopped somewhere else"
    if e2e_pane_has "in module READREG"; then
      e2e_pane_has "Permission denied in module READREG" || fail "READREG ended with another report"
    else
      confirmed=$((confirmed + 1))
      grep -q "Pane$pane$round" "$E2E_WORK/PATRON.DAT" ||
        fail "a patron confirmed in round $round is not in PATRON.DAT"
    fi
  done
  e2e_tmux kill-server
  expect_eq "$(wc -l < "$E2E_WORK/PATRON.DAT")" $((20000 + confirmed)) "patrons after round $round"
  echo "two READREG, round $round: $confirmed patrons confirmed so far, all in PATRON.DAT"
  whole_lines "$E2E_WORK/PATRON.DAT" '"[A-Za-z0-9]+","[A-Za-z]+","[AB][0-9]+","[0-9/]+","[^"]*","Crossroads","ID",96691,"555-000[12]"'
done

# ---- READREG confirming a patron into PATRON.DAT of the working directory while READSLIP
# copies its master of 300,000 patrons there: READREG's open waits for the copy, then opens the
# copy that has taken the name, so that the patron is not lost with the file replaced.
awk 'BEGIN { for (i = 100000; i < 400000; i++)
  printf "\"Smith%d\",\"Jo\",\"B%d\",\"03/91\",\"12 Elm St.\",\"Crossroads\",\"ID\",96691,\"555-1234\"\r\n", i, i }' \
  > "$SHELFMARK_DRIVE_A/PATRON.DAT"
printf '"Baker","Ann","A0007","12/90","Route 2, Box 40","Crossroads","ID",96691,"555-0007"\r\n' \
  > "$SHELFMARK_DRIVE_B/PATRON.DAT"
cp "$SHELFMARK_DRIVE_A/PATRON.DAT" "$E2E_WORK/PATRON.DAT"
# copy_under_way: until READSLIP's COPY writes its temporary file, asked without pause.
copy_under_way() {
  local deadline=$((SECONDS + 10))
  until compgen -G "$E2E_WORK/.copy-*" > /dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
for round in 1 2 3; do
  e2e_use one
  e2e_start readreg
  answer "Enter a number for choice." 1
  answer_patron "Ann" "Confirmed$round" "B100$round" 06/92 "Box 1" "Crossroads, ID, 96691" "555-0002"
  e2e_wait_for "Are these entries correct? (Y/N)"
  e2e_use two
  e2e_start readslip
  e2e_wait_for "Press any key when ready to continue."
  e2e_keys Space
  answer "Another test card? (Y/N)" n
  copy_under_way || fail "READSLIP never copied its master"
  e2e_use one
  e2e_type y
  e2e_keys Enter
  e2e_use two
  ended_whole "$(e2e_wait_exit)" READSLIP
  e2e_use one
  e2e_until pane_has_either "Another patron listing? (Y/N)" "in module READREG" ||
    fail "READREG stopped somewhere else"
  if e2e_pane_has "in module READREG"; then
    e2e_pane_has "Permission denied in module READREG" || fail "READREG ended with another report"
  else
    answer "Another patron listing? (Y/N)" n
    e2e_until pane_has_either "Enter a number for choice." "in module READREG" || undisturbed ||
      fail "READREG stopped somewhere else"
    grep -q "Confirmed$round" "$E2E_WORK/PATRON.DAT" ||
      fail "the patron confirmed in round $round is not in PATRON.DAT"
  fi
  e2e_tmux kill-server
  whole_lines "$E2E_WORK/PATRON.DAT" "$patron_line"
  echo "READREG beside READSLIP's COPY, round $round: the confirmed patron in PATRON.DAT"
done

# ---- Two BOOKSLIP card jobs of 10,000 books each appending to one A:ACCESS.DAT, in rounds:
# the register grows by each finished job's books, none of them torn.
# card_file FIRST LAST: A:CARDFILE.DAT of the books numbered FIRST to LAST, letter-coded (F)
# and Dewey (973.2) by turns.
card_file() {
  local i category
  for i in $(seq "$1" "$2"); do
    category=F
    [ $((i % 2)) = 1 ] && category=973.2
    printf '"","","","Book %d","","","Proulx, E. Annie","PRO","%s","","","","","Scribner","1993","G-10/85","22.00",""\r\n' \
      "$i" "$category"
  done > "$SHELFMARK_DRIVE_A/CARDFILE.DAT"
}
# register_of PAIRS: A:ACCESS.DAT of PAIRS letter-coded and as many Dewey books.
register_of() {
  local i
  for i in $(seq 1 "$1"); do
    printf '"Proulx, E. Annie","F","","","","Book %d","","Scribner","1993","G-10/85","22.00"\r\n' "$i"
    printf '"Proulx, E. Annie","973.2","","","","Book %d","","Scribner","1993","G-10/85","22.00"\r\n' "$i"
  done > "$SHELFMARK_DRIVE_A/ACCESS.DAT"
}
card_file 10000 19999
register_of 1000
register_line='"Proulx, E. Annie","(F|973.2)","","","","Book [0-9]+","","Scribner","1993","G-10/85","22.00"'

# start_card_job: BOOKSLIP at the card job's last question.
start_card_job() {
  e2e_start_bookslip 2
  e2e_wait_for "If everything's ready, press any key."
  e2e_keys Space
  e2e_wait_for "Would you like to print a test card for alignment? (Y/N)"
}

# card_job_ended: 1 when the job went through to the menu, 0 when it ended with the report of
# a file in use.
card_job_ended() {
  e2e_until pane_has_either "4)  Exit Program" "in module BOOKSLIP" || fail "the card job did not end"
  if e2e_pane_has "in module BOOKSLIP"; then
    e2e_pane_has "Permission denied in module BOOKSLIP" || fail "the card job ended with another report"
    echo 0
  else
    echo 1
  fi
}

books=2000
for round in 1 2 3 4; do
  for pane in one two; do
    e2e_use "$pane"
    start_card_job
  done
  both_answer n
  for pane in one two; do
    e2e_use "$pane"
    books=$((books + 10000 * $(card_job_ended)))
  done
  e2e_tmux kill-server
  expect_eq "$(wc -l < "$SHELFMARK_DRIVE_A/ACCESS.DAT")" "$books" "books in the register after round $round"
  whole_lines "$SHELFMARK_DRIVE_A/ACCESS.DAT" "$register_line"
  echo "two card jobs, round $round: $books books in the register, as the finished jobs made it"
done

# ---- STOCKROLL started while a card job's accession update of 40,000 books is under way, in
# rounds: its two work files are made from one state of the register, so they hold as many
# Dewey books as letter-coded ones.
card_file 100000 139999
# register_grows_from SIZE: until A:ACCESS.DAT is larger than SIZE bytes, asked without pause so
# that STOCKROLL starts while the update still writes; false after a few seconds.
register_grows_from() {
  local deadline=$((SECONDS + 5))
  until [ "$(stat -c %s "$SHELFMARK_DRIVE_A/ACCESS.DAT")" -gt "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
for round in 1 2 3; do
  e2e_use one
  start_card_job
  e2e_use two
  e2e_stockroll_report
  size=$(stat -c %s "$SHELFMARK_DRIVE_A/ACCESS.DAT")
  e2e_use one
  e2e_type n
  e2e_keys Enter
  register_grows_from "$size" || fail "the accession update never began"
  e2e_use two
  e2e_keys Space
  e2e_use one
  books=$((books + 40000 * $(card_job_ended)))
  e2e_use two
  status=$(e2e_wait_exit)
  if [ "$status" = 0 ]; then
    expect_eq "$(wc -l < "$SHELFMARK_DRIVE_A/ACCESS.DEW")" "$(wc -l < "$SHELFMARK_DRIVE_A/ACCESS.AUT")" \
      "Dewey and letter-coded books read by STOCKROLL in round $round"
  else
    e2e_pane_has "PROBLEM!" || fail "STOCKROLL ended without its failure screen"
  fi
  echo "STOCKROLL during an update, round $round: status $status, work files of one state"
  e2e_tmux kill-server
  expect_eq "$(wc -l < "$SHELFMARK_DRIVE_A/ACCESS.DAT")" "$books" "books in the register after round $round"
  whole_lines "$SHELFMARK_DRIVE_A/ACCESS.DAT" "$register_line"
done

echo "sharing_test: all passed"
