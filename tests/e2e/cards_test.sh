#!/bin/bash
# BOOKSLIP's main road for one book: enter it (1), print its cards (2) and its labels (3), leave
# (4); the printer file holds the book's three cards and its label row, and the accession
# register holds the book.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden"

e2e_start_bookslip_entry
answer "Is this a Juvenile or YA book?" ""
answer "Is this a paperback binding? (Y/N)" y
answer "'LP' for Large Print." LP
answer "Enter book title." "The Shipping News"
answer "Enter subtitle, if any." ""
answer "Enter Author (e.g. 'Jones, Arthur')" "Proulx, E. Annie"
answer "Enter publisher." Scribner
answer "Enter publication year." 1993
answer "CATEGORY CODES" F
answer "Enter the Library of Congress card No." ""
answer "Enter acquisition code date, e.g. G-9/85." G-10/85
answer "Enter acquisition price. (Omit dollar sign)" 22.00
answer "Are these entries correct? (Y/N)" y
answer "Another entry? (Y/N)" n

answer "Enter a number" 2
e2e_wait_for "If everything's ready, press any key."
e2e_keys Space
answer "Would you like to print a test card for alignment? (Y/N)" n

answer "Enter a number" 3
e2e_wait_for "When ready to proceed, press any key."
e2e_keys Space

answer "Enter a number" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" y
expect_eq "$(e2e_wait_exit)" 0 "exit status"

cat "$golden/cards/fiction_no_tracings.prn" "$golden/labels/fiction_row.prn" \
  > "$E2E_DIR/expected_printer"
same_bytes "$SHELFMARK_PRINTER" "$E2E_DIR/expected_printer" "the printer file"

printf '"Proulx, E. Annie","F","","LP","","The Shipping News","","Scribner","1993","G-10/85",' \
  > "$E2E_DIR/expected_access"
printf '"22.00"\r\n' >> "$E2E_DIR/expected_access"
same_bytes "$SHELFMARK_DRIVE_A/ACCESS.DAT" "$E2E_DIR/expected_access" "A:ACCESS.DAT"

echo "cards_test: all passed"
