#!/bin/bash
# One book through the real BOOKSLIP: title and instruction screens, menu choice 1, every
# question, a correction at the review, the confirmation, no further entry, and the exit. The
# card file then holds the book's one record line, byte for byte.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"


e2e_start_bookslip_entry

answer "Is this a Juvenile or YA book?" j
answer "Is this a paperback binding? (Y/N)" y
answer "If the item is none of the above, press Enter." nw
answer "Enter book title." "The Prairie Years"
answer "Enter subtitle, if any. (36 char. max.)" 'A Life in "Letters"'
answer "Enter Author (e.g. 'Jones, Arthur')" "Sandburg, Carl"
answer "Enter publisher." Harcourt
answer "Enter publication year." 1926
answer "CATEGORY CODES" 973.2
answer "Enter the Library of Congress card No." 26-8519
answer "Enter 1st cross-index subject listing." Presidents
answer "Enter 2nd cross-index subject listing." ""
answer "Enter 3rd cross-index subject listing." "Civil War"
answer "Enter acquisition code date, e.g. G-9/85." G-9/85
answer "Enter acquisition price. (Omit dollar sign)" 12.95

answer "16. Price: \$12.95" N
answer "Enter the number of the item to correct." 16
answer "Enter acquisition price. (Omit dollar sign)" 13.50
answer "16. Price: \$13.50" y
answer "Another entry? (Y/N)" N

answer "4)  Exit Program" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" Y
expect_eq "$(e2e_wait_exit)" 0 "exit status"

# The typed double quotes are kept as apostrophes, so that the line reads back whole.
printf '%s\r\n' '"J","NW","pb","The Prairie Years","","A Life in '"'"'Letters'"'"'","Sandburg, Carl","SAN","973.2","","Presidents","","Civil War","Harcourt","1926","G-9/85","13.50","26-8519"' \
  >"$E2E_DIR/expected"
cmp "$SHELFMARK_DRIVE_A/CARDFILE.DAT" "$E2E_DIR/expected" ||
  fail "card file: $(od -c "$SHELFMARK_DRIVE_A/CARDFILE.DAT" | head -20)"
[ -e "$SHELFMARK_DRIVE_A/ACCESS.DAT" ] && fail "the entry job touched the accession register"

echo "entry_test: all passed"
