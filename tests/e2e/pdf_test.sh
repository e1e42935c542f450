#!/bin/bash
# BOOKSLIP printing to PDF files: a test card, the cards and the labels of one book, each job a
# PDF of its own at the size of its stock, opened by pdfinfo; the test card shows the offset; and
# prn2pdf turns the printer file of the same cards into a PDF with the same words in the same
# places.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden"
pdfs="$E2E_DIR/pdf"
mkdir -p "$pdfs"
export SHELFMARK_PRINTER="pdf:$pdfs"
export SHELFMARK_PRINTER_OFFSET="1.5,-1"

printf '"","LP","pb","The Shipping News","","","Proulx, E. Annie","PRO","F","","","","",' \
  > "$SHELFMARK_DRIVE_A/CARDFILE.DAT"
printf '"Scribner","1993","G-10/85","22.00",""\r\n' >> "$SHELFMARK_DRIVE_A/CARDFILE.DAT"

e2e_start bookslip
e2e_wait_for "Press any key to continue"
e2e_keys Space
e2e_wait_for "Press any key when ready to proceed."
e2e_keys Space

answer "Enter a number" 2
e2e_wait_for "If everything's ready, press any key."
e2e_keys Space
answer "Would you like to print a test card for alignment? (Y/N)" y
answer "Another test run? (Y/N)" n

answer "Enter a number" 3
e2e_wait_for "When ready to proceed, press any key."
e2e_keys Space

answer "Enter a number" 4
answer "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)" y
expect_eq "$(e2e_wait_exit)" 0 "exit status"

# pdf_of JOB: the one PDF of that job.
pdf_of() {
  local files=("$pdfs"/BOOKSLIP-"$1"-*.pdf)
  [ "${#files[@]}" = 1 ] && [ -f "${files[0]}" ] || fail "not one PDF of the $1 job: ${files[*]}"
  echo "${files[0]}"
}
# info PDF FIELD: one field of pdfinfo, the PDF opened as any reader opens it.
info() { pdfinfo "$1" | sed -n "s/^$2: *//p"; }

expect_eq "$(find "$pdfs" -type f | wc -l)" 3 "PDF files written"
test_card=$(pdf_of test-card)
cards=$(pdf_of cards)
labels=$(pdf_of labels)
expect_eq "$(info "$test_card" Pages)" 1 "test card pages"
expect_eq "$(info "$test_card" "Page size")" "360 x 216 pts" "test card size (5 x 3 inch)"
expect_eq "$(info "$cards" Pages)" 3 "cards (title, author, shelf list)"
expect_eq "$(info "$cards" "Page size")" "360 x 216 pts" "card size"
expect_eq "$(info "$labels" Pages)" 1 "label rows"
expect_eq "$(info "$labels" "Page size")" "576 x 72 pts" "label row size (8 x 1 inch)"
pdftotext "$test_card" - | grep -qF "Printer offset LEFT,TOP = 1.5,-1.0 mm" ||
  fail "the test card does not show the offset"
pdftotext "$cards" - | grep -qF "Proulx, E. Annie" || fail "the cards lack the author"

# The same cards printed to a file before, and turned into a PDF.
"$E2E_BIN/prn2pdf" --stock card --offset 1.5,-1 "$golden/cards/fiction_no_tracings.prn" \
  "$E2E_DIR/converted.pdf" > /dev/null || fail "prn2pdf failed"
pdftotext -bbox "$cards" "$E2E_DIR/printed.html"
pdftotext -bbox "$E2E_DIR/converted.pdf" "$E2E_DIR/converted.html"
diff <(grep '<word' "$E2E_DIR/printed.html") <(grep '<word' "$E2E_DIR/converted.html") > /dev/null ||
  fail "prn2pdf's PDF differs from the printed one"
grep -qF '>Proulx,</word>' "$E2E_DIR/converted.html" || fail "prn2pdf's PDF holds no words"

"$E2E_BIN/prn2pdf" --help | grep -qF -- "--stock card|label|fanfold" || fail "prn2pdf --help"
# Command lines it cannot take: an unknown stock, a sheet for fanfold paper (a report's pages
# are sheets already), a label row wider than the sheet chosen for it.
for options in "--stock tape" "--stock fanfold --sheet letter-cards" \
    "--stock fanfold --sheet letter-labels" "--stock label --label-width 400 --sheet letter-labels"; do
  # shellcheck disable=SC2086  # the options are words
  "$E2E_BIN/prn2pdf" $options "$golden/cards/test_card.prn" "$E2E_DIR/x.pdf" 2> /dev/null
  expect_eq "$?" 2 "prn2pdf's status for $options"
  [ ! -e "$E2E_DIR/x.pdf" ] || fail "prn2pdf wrote a file for $options"
done
[[ "$("$E2E_BIN/prn2pdf" --version)" =~ ^PRN2PDF\ \(Shelfmark\)\ [0-9]+\.[0-9]+ ]] ||
  fail "prn2pdf --version"
# A place past the sheet's last, and a sheet of the other stock: each its own reason.
for case in "--stock card --sheet letter-cards:4|START is a place from 1 to 3 of that sheet" \
    "--stock label --sheet a4-labels:12|START is a place from 1 to 11 of that sheet" \
    "--stock label --sheet letter-cards:2|is no sheet of that stock"; do
  # shellcheck disable=SC2086  # the options are words
  said=$("$E2E_BIN/prn2pdf" ${case%%|*} "$golden/cards/test_card.prn" "$E2E_DIR/x.pdf" 2>&1)
  expect_eq "$?" 2 "prn2pdf's status for ${case%%|*}"
  [[ "$(head -1 <<< "$said")" == *"${case#*|}" ]] || fail "prn2pdf ${case%%|*} says '$said'"
done
"$E2E_BIN/prn2pdf" --stock label --label-width 200 --sheet letter-labels \
  "$golden/labels/biography_row.prn" "$E2E_DIR/x.pdf" > /dev/null || fail "a label row that fits"

echo "pdf_test: all passed"
