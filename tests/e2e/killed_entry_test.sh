#!/bin/bash
# A power cut in the middle of a batch, as near as a test comes to one: BOOKSLIP killed outright
# (SIGKILL, no handler runs) while it asks whether another book follows. Every book confirmed
# before is in the card file, whole.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

confirmed_books=3

e2e_start_bookslip_entry
for book in $(seq "$confirmed_books"); do
  [ "$book" -gt 1 ] && answer "Another entry? (Y/N)" y
  e2e_enter_book "Book $book"
done
e2e_wait_for "Another entry? (Y/N)"
kill -KILL "$(e2e_pid)"
e2e_wait_exit >/dev/null

card_file="$SHELFMARK_DRIVE_A/CARDFILE.DAT"
[ -f "$card_file" ] || fail "no card file after the kill"
expect_eq "$(grep -c $'\r$' "$card_file")" "$confirmed_books" "whole record lines in the card file"
expect_eq "$(tail -c 2 "$card_file" | od -An -c | tr -d ' ')" '\r\n' "the card file's last bytes"
for book in $(seq "$confirmed_books"); do
  grep -q "^\"\",\"\",\"\",\"Book $book\"," "$card_file" || fail "book $book is not in the card file"
done

echo "killed_entry_test: all passed"
