#!/bin/bash
# shelfmark-marc export patrons, the real binary: the sample patron files of every drive and one
# with commas, quotes and accents, each exported and read back by Python's csv module against
# the patron file read on its own, field by field; a missing patron file and an output that
# cannot be written leave no output.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

bin="$E2E_BIN/shelfmark-marc"
[ -x "$bin" ] || fail "no $bin"
command -v python3 >/dev/null || exit 77
source_dir="${SHELFMARK_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
cp "$source_dir/examples/A/PATRON.DAT" "$SHELFMARK_DRIVE_A/"
cp "$source_dir/examples/B/PATRON.DAT" "$SHELFMARK_DRIVE_B/"
cp "$source_dir/examples/C/PATRON.DAT" "$E2E_WORK/"
# Code page 437: 0x81 is u with diaeresis, 0x82 e acute, 0xA4 n tilde.
printf '%b' '"O'"'"'Hara, Jr.",Jo "JJ","B9001","02/88","Route 1, Box 9","Se\xa4ora","ID",2134,"555"\r\n' \
  '"M\x81ller","Ren\x82e","B9002","12/68","8 Harbor Way","Boston","MA",96691,"(617) 555-0104"\r\n' \
  >"$SHELFMARK_DRIVE_B/ACCENTS.DAT"

# The export's rows against the patron file as Python reads it (code page 437, its record lines
# being CSV too), the expiry by Python's own %y and calendar, the zip code in five digits.
check_rows() { # PATRON-FILE CSV
  python3 - "$1" "$2" <<'PY' || fail "rows of $2 against $1"
import calendar, csv, datetime, sys
with open(sys.argv[1], encoding="cp437", newline="") as f:
    patrons = [row for row in csv.reader(f) if row]
with open(sys.argv[2], "rb") as f:
    raw = f.read()
assert raw.count(b"\r\n") == len(patrons) + 1 and b"\n" not in raw.replace(b"\r\n", b""), raw
with open(sys.argv[2], encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
assert rows[0] == ["surname", "firstname", "cardnumber", "dateexpiry", "address", "city",
                   "state", "zipcode", "phone", "branchcode", "categorycode"], rows[0]
assert len(rows) == len(patrons) + 1, (len(rows), len(patrons))
for patron, row in zip(patrons, rows[1:]):
    last, first, card, expiry, address, city, state, zipcode, phone = patron
    month = datetime.datetime.strptime(expiry, "%m/%y")
    end = month.replace(day=calendar.monthrange(month.year, month.month)[1]).date().isoformat()
    expected = [last, first, card, end, address, city, state, "%05d" % int(zipcode), phone,
                "MAIN", "ADULT"]
    assert row == expected, (row, expected)
print(len(patrons))
PY
}

for name in A:PATRON.DAT B:PATRON.DAT PATRON.DAT B:ACCENTS.DAT; do
  case $name in
    A:*) file="$SHELFMARK_DRIVE_A/${name#A:}" ;;
    B:*) file="$SHELFMARK_DRIVE_B/${name#B:}" ;;
    *) file="$E2E_WORK/$name" ;;  # no drive: C:, the working directory
  esac
  (cd "$E2E_WORK" && "$bin" export patrons "$name" -o "$E2E_DIR/out.csv" --library MAIN \
    --category ADULT >"$E2E_DIR/out" 2>"$E2E_DIR/err")
  expect_eq "$?" 0 "export of $name"
  [ -s "$E2E_DIR/err" ] && fail "warnings for $name: $(cat "$E2E_DIR/err")"
  count=$(check_rows "$file" "$E2E_DIR/out.csv")
  grep -qF "Wrote $count patrons of $name to $E2E_DIR/out.csv" "$E2E_DIR/out" ||
    fail "summary: $(cat "$E2E_DIR/out")"
done
grep -qF 'Müller,Renée,B9002,2068-12-31' "$E2E_DIR/out.csv" || fail "accents: $(cat "$E2E_DIR/out.csv")"

rm "$E2E_DIR/out.csv"
(cd "$E2E_WORK" && "$bin" export patrons C:NONE.DAT -o "$E2E_DIR/out.csv" 2>"$E2E_DIR/err")
expect_eq "$?" 1 "status for a missing patron file"
grep -qF "File not found: C:NONE.DAT ($E2E_WORK/NONE.DAT); nothing written" "$E2E_DIR/err" ||
  fail "message: $(cat "$E2E_DIR/err")"
[ -e "$E2E_DIR/out.csv" ] && fail "an output after a missing patron file"

"$bin" export patrons A:PATRON.DAT -o "$E2E_DIR/gone/out.csv" 2>"$E2E_DIR/err"
expect_eq "$?" 1 "status for an output that cannot be written"
grep -qF "$E2E_DIR/gone/out.csv: No such file or directory; nothing written" "$E2E_DIR/err" ||
  fail "message: $(cat "$E2E_DIR/err")"

"$bin" export patrons A:PATRON.DAT 2>"$E2E_DIR/err"
expect_eq "$?" 2 "status without -o"
grep -qF "Usage: shelfmark-marc export patrons" "$E2E_DIR/err" || fail "usage: $(cat "$E2E_DIR/err")"

echo "export_patrons_test: all passed"
