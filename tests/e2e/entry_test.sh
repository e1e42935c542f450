#!/bin/bash
# One book through the real BOOKSLIP: title and instruction screens, menu choice 1, every
# question, a correction at the review, the confirmation, no further entry, and the exit. The
# card file then holds the book's one record line, byte for byte.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

# answer TEXT: types TEXT and Enter.
answer() {
  e2e_type "$1"
  e2e_keys Enter
}
# after TEXT ANSWER: waits until TEXT shows, then answers.
after() {
  e2e_wait_for "$1"
  answer "$2"
}

e2e_start bookslip
e2e_wait_for "Press any key to continue"
e2e_keys Space
e2e_wait_for "Press any key when ready to proceed."
e2e_keys Space
after "Enter a number" 1

after "Is this a Juvenile or YA book?" j
after "Is this a paperback binding? (Y/N)" y
after "If the item is none of the above, press Enter." nw
after "Enter book title." "The Prairie Years"
after "Enter subtitle, if any. (36 char. max.)" 'A Life in "Letters"'
after "Enter Author (e.g. 'Jones, Arthur')" "Sandburg, Carl"
after "Enter publisher." Harcourt
after "Enter publication year." 1926
after "CATEGORY CODES" 973.2
after "Enter the Library of Congress card No." 26-8519
after "Enter 1st cross-index subject listing." Presidents
after "Enter 2nd cross-index subject listing." ""
after "Enter 3rd cross-index subject listing." "Civil War"
after "Enter acquisition code date, e.g. G-9/85." G-9/85
after "Enter acquisition price. (Omit dollar sign)" 12.95

after "16. Price: \$12.95" N
after "Enter the number of the item to correct." 16
after "Enter acquisition price. (Omit dollar sign)" 13.50
after "16. Price: \$13.50" y
after "Another entry? (Y/N)" N

after "4)  Exit Program" 4
after "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" Y
expect_eq "$(e2e_wait_exit)" 0 "exit status"

# The typed double quotes are kept as apostrophes, so that the line reads back whole.
printf '%s\r\n' '"J","NW","pb","The Prairie Years","","A Life in '"'"'Letters'"'"'","Sandburg, Carl","SAN","973.2","","Presidents","","Civil War","Harcourt","1926","G-9/85","13.50","26-8519"' \
  >"$E2E_DIR/expected"
cmp "$SHELFMARK_DRIVE_A/CARDFILE.DAT" "$E2E_DIR/expected" ||
  fail "card file: $(od -c "$SHELFMARK_DRIVE_A/CARDFILE.DAT" | head -20)"
[ -e "$SHELFMARK_DRIVE_A/ACCESS.DAT" ] && fail "the entry job touched the accession register"

echo "entry_test: all passed"
