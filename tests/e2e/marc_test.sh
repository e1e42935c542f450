#!/bin/bash
# shelfmark-marc, the real binary: --help, --version, usage errors, and an import of the real
# records onto the drive A: its environment names, replacing the batch there and keeping it in
# the backup; bad input leaves the card file byte for byte as it was.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

bin="$E2E_BIN/shelfmark-marc"
[ -x "$bin" ] || fail "no $bin"
data="${SHELFMARK_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}/tests/marc/data"

help=$("$bin" --help)
expect_eq "$?" 0 "--help status"
for text in "Usage: shelfmark-marc" "import FILE..." --append --skip-refused SHELFMARK_DRIVE_A; do
  grep -qF -- "$text" <<<"$help" || fail "--help does not mention $text"
done
version=$("$bin" --version)
expect_eq "$?" 0 "--version status"
[[ "$version" =~ ^shelfmark-marc\ \(Shelfmark\)\ [0-9]+\.[0-9]+ ]] || fail "--version says '$version'"

for arguments in "" "--bogus" "import" "import x.mrc --to Q:"; do
  # shellcheck disable=SC2086  # the words are meant to split
  "$bin" $arguments >"$E2E_DIR/out" 2>"$E2E_DIR/err"
  expect_eq "$?" 2 "status for '$arguments'"
  [ -s "$E2E_DIR/out" ] && fail "'$arguments' wrote to standard output"
  grep -qF "Usage: shelfmark-marc" "$E2E_DIR/err" || fail "no usage on standard error for '$arguments'"
done
[ -z "$(ls -A "$SHELFMARK_DRIVE_A")" ] || fail "a usage error touched A: $(ls -A "$SHELFMARK_DRIVE_A")"

printf '"","","","Kept","","","Smith, Jo","SMI","F","","","","","Caxton","1985","G-9/85","4.50",""\r\n' \
  >"$SHELFMARK_DRIVE_A/CARDFILE.DAT"
cp "$SHELFMARK_DRIVE_A/CARDFILE.DAT" "$E2E_DIR/before"

"$bin" import "$data/batch.dat" --acquired G-1/27 >"$E2E_DIR/out"
expect_eq "$?" 0 "import status"
grep -qF "10 records: 10 taken, 0 refused" "$E2E_DIR/out" || fail "summary: $(cat "$E2E_DIR/out")"
expect_eq "$(wc -l <"$SHELFMARK_DRIVE_A/CARDFILE.DAT")" 10 "books in the card file"
same_bytes "$SHELFMARK_DRIVE_A/CARDFILE.BAK" "$E2E_DIR/before" "the batch before, kept"
cp "$SHELFMARK_DRIVE_A/CARDFILE.DAT" "$E2E_DIR/imported"

: >"$E2E_DIR/empty.mrc"
"$bin" import "$data/batch.dat" "$E2E_DIR/empty.mrc" >/dev/null 2>"$E2E_DIR/err"
expect_eq "$?" 1 "status after an empty file"
grep -qF "empty.mrc: record 1 at byte 0: the file is empty; nothing written" "$E2E_DIR/err" ||
  fail "message: $(cat "$E2E_DIR/err")"
same_bytes "$SHELFMARK_DRIVE_A/CARDFILE.DAT" "$E2E_DIR/imported" "the card file after bad input"

"$bin" import "$data/random_tag_order.dat" >"$E2E_DIR/out"
expect_eq "$?" 1 "status when every record is refused"
grep -qF "refused: not a book or a video" "$E2E_DIR/out" || fail "summary: $(cat "$E2E_DIR/out")"
same_bytes "$SHELFMARK_DRIVE_A/CARDFILE.DAT" "$E2E_DIR/imported" "the card file after a refusal"

echo "marc_test: all passed"
