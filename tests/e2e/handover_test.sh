#!/bin/bash
# The four programs hand their files to each other as the library uses them, with no file written
# by hand in between but the copy the librarian makes of the patron register:
#   BOOKSLIP enters two books and prints their cards, which adds them to A:ACCESS.DAT;
#   STOCKROLL reports that register, each book in its own section, 2 books on the summary sheet;
#   READREG enters a patron into PATRON.DAT of the working directory, copied to B: afterwards;
#   READSLIP prints the patron's cards from B:PATRON.DAT and adds the patron to A:PATRON.DAT.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

# The programs append to the one printer file; each check reads only what its program added.
printer_size() { stat -c %s "$SHELFMARK_PRINTER" 2>/dev/null || echo 0; }
# printed_since SIZE: the bytes the printer file gained after it was SIZE bytes long.
printed_since() { tail -c +$(($1 + 1)) "$SHELFMARK_PRINTER"; }

# Each program gets a pane of its own; the one before has ended and only waits to be closed.
next_program() { e2e_tmux kill-server; }

# --- BOOKSLIP: a large-print novel and a Dewey non-fiction book, entered and carded.
e2e_start_bookslip_entry

e2e_enter_book "The Shipping News" LP
answer "Another entry? (Y/N)" y

answer "Is this a Juvenile or YA book?" ""
answer "Is this a paperback binding? (Y/N)" n
answer "'LP' for Large Print." ""
answer "Enter book title." Cosmos
answer "Enter subtitle, if any." ""
answer "Enter Author (e.g. 'Jones, Arthur')" "Sagan, Carl"
answer "Enter publisher." "Random House"
answer "Enter publication year." 1980
answer "CATEGORY CODES" 520
answer "Enter the Library of Congress card No." 80-5286
answer "Enter 1st cross-index subject listing." Astronomy
answer "Enter 2nd cross-index subject listing." ""
answer "Enter 3rd cross-index subject listing." ""
answer "Enter acquisition code date, e.g. G-9/85." G-9/85
answer "Enter acquisition price. (Omit dollar sign)" 19.95
answer "Are these entries correct? (Y/N)" y
answer "Another entry? (Y/N)" n

answer "Enter a number" 2
e2e_wait_for "If everything's ready, press any key."
e2e_keys Space
answer "Would you like to print a test card for alignment? (Y/N)" n
answer "Enter a number" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" y
expect_eq "$(e2e_wait_exit)" 0 "BOOKSLIP's exit status"

# The card job adds the batch to the register only at its end: both books, in entry order.
{
  printf '"Proulx, E. Annie","F","","LP","","The Shipping News","","Scribner","1993","G-10/85","22.00"\r\n'
  printf '"Sagan, Carl","520","","","","Cosmos","","Random House","1980","G-9/85","19.95"\r\n'
} > "$E2E_DIR/expected_register"
same_bytes "$SHELFMARK_DRIVE_A/ACCESS.DAT" "$E2E_DIR/expected_register" "A:ACCESS.DAT"
printed_since 0 > "$E2E_DIR/cards"
grep -qF "The Shipping News" "$E2E_DIR/cards" || fail "no card of The Shipping News was printed"
grep -qF "Cosmos" "$E2E_DIR/cards" || fail "no card of Cosmos was printed"

# --- STOCKROLL over the register BOOKSLIP left on A:.
next_program
report_start=$(printer_size)
e2e_stockroll_report
e2e_keys Space
expect_eq "$(e2e_wait_exit)" 0 "STOCKROLL's exit status"

# The report with every line tagged by the title of the sheet it is on: the fourteen section
# titles (a continuation title counts as its section's) and the summary sheet's "ACCESSION DATA".
printed_since "$report_start" | awk '
  BEGIN {
    n = split("ADULT BIOGRAPHY|JUVENILE AND YOUNG ADULT BIOGRAPHY|" \
              "REGIONAL (NORTHWEST) NON-FICTION|REFERENCE|ADULT NON-FICTION|ADULT FICTION|" \
              "NORTHWEST REGIONAL FICTION|LARGE PRINT BOOKS|JUVENILE NON-FICTION|" \
              "YOUNG ADULT FICTION|JUVENILE FICTION|JUVENILE PICTURE BOOKS|" \
              "JUVENILE BASIC READER|VHS CASSETTES|ACCESSION DATA", titles, "|")
    for (i = 1; i <= n; i++) is_title[titles[i]] = 1
    sheet = "(before any title)"
  }
  {
    text = $0
    gsub(/[\r\f]/, "", text)
    gsub(/^ +| +$/, "", text)
    title = text
    sub(/ cont.d\.$/, "", title)
    if (title in is_title) sheet = title
    else if (text != "") print sheet "\t" text
  }' > "$E2E_DIR/report"
[ -s "$E2E_DIR/report" ] || fail "STOCKROLL printed nothing"

# sheets_holding TEXT: the sheet of every report line holding TEXT, one line each.
sheets_holding() { awk -F '\t' -v text="$1" 'index($2, text) { print $1 }' "$E2E_DIR/report"; }
# report_has SHEET LINE: the sheet has a line that is exactly LINE (blanks around it aside).
report_has() { grep -qxF "$1	$2" "$E2E_DIR/report"; }

# Each book is listed once, in its own section (author line, then title line), and counted there.
expect_eq "$(sheets_holding "Proulx, E. Annie")" "LARGE PRINT BOOKS" "the sheet of Proulx"
expect_eq "$(sheets_holding "The Shipping News")" "LARGE PRINT BOOKS" "the sheet of The Shipping News"
expect_eq "$(sheets_holding "Sagan, Carl")" "ADULT NON-FICTION" "the sheet of Sagan"
expect_eq "$(sheets_holding "Cosmos")" "ADULT NON-FICTION" "the sheet of Cosmos"
grep -A1 -F "Proulx, E. Annie" "$E2E_DIR/report" | tail -1 | grep -qF "The Shipping News" ||
  fail "the title of The Shipping News does not follow its author line"
grep -A1 -F "Sagan, Carl" "$E2E_DIR/report" | tail -1 | grep -qF "Cosmos" ||
  fail "the title of Cosmos does not follow its author line"
report_has "LARGE PRINT BOOKS" "1  Large Print books listed." || fail "Large Print does not count 1"
report_has "ADULT NON-FICTION" "1  Adult Non-fiction Books listed." ||
  fail "Adult Non-fiction does not count 1"
report_has "ACCESSION DATA" "From 1/7/85 to 30/6/86" || fail "the summary sheet lacks the dates"
report_has "ACCESSION DATA" "Total books =  2" || fail "the summary sheet does not count 2 books"
report_has "ACCESSION DATA" "Total VHS cassettes =  0" ||
  fail "the summary sheet does not count 0 cassettes"

# --- READREG: one patron into PATRON.DAT of the working directory (C:). The address keeps a
# comma and the name an apostrophe, which the record line must carry through to READSLIP.
next_program
e2e_start readreg
answer "Enter a number for choice." 1
answer_patron "Ruth" "O'Neil" C2001 09/93 "Route 2, Box 40" "Crossroads, ID, 96691" "555-0142"
answer "Are these entries correct? (Y/N)" y
answer "Another patron listing? (Y/N)" n
answer "Enter a number for choice." 3
expect_eq "$(e2e_wait_exit)" 0 "READREG's exit status"

printf '"O'"'"'Neil","Ruth","C2001","09/93","Route 2, Box 40","Crossroads","ID",96691,"555-0142"\r\n' \
  > "$E2E_DIR/expected_patron"
same_bytes "$E2E_WORK/PATRON.DAT" "$E2E_DIR/expected_patron" "READREG's PATRON.DAT"

# The librarian's copy: the new patrons go to the transfer diskette in B:.
cp "$E2E_WORK/PATRON.DAT" "$SHELFMARK_DRIVE_B/PATRON.DAT"
cp "$E2E_WORK/PATRON.DAT" "$E2E_DIR/as_readreg_wrote_it"

# --- READSLIP: the patron's cards from B:, then the transfer into a new master on A:.
next_program
cards_start=$(printer_size)
e2e_start readslip
e2e_wait_for "Press any key when ready to continue."
e2e_keys Space
answer "Another test card? (Y/N)" n
expect_eq "$(e2e_wait_exit)" 0 "READSLIP's exit status"

same_bytes "$SHELFMARK_DRIVE_A/PATRON.DAT" "$E2E_DIR/as_readreg_wrote_it" "A:PATRON.DAT"
same_bytes "$SHELFMARK_DRIVE_B/PATRON.DAT" "$E2E_DIR/as_readreg_wrote_it" "B:PATRON.DAT"
printed_since "$cards_start" > "$E2E_DIR/patron_cards"
grep -qF "Top line of print" "$E2E_DIR/patron_cards" || fail "READSLIP printed no test card"
# The alphabetic card is filed by "last,first", the numeric card names the patron first name first.
expect_eq "$(grep -cF "O'Neil,Ruth" "$E2E_DIR/patron_cards")" 1 "alphabetic cards naming the patron"
expect_eq "$(grep -cF "Ruth O'Neil" "$E2E_DIR/patron_cards")" 1 "numeric cards naming the patron"
expect_eq "$(grep -cF "C2001" "$E2E_DIR/patron_cards")" 2 "cards with the patron's card number"

echo "handover_test: all passed"
