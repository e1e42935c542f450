#!/bin/bash
# shelfmark-marc export books, the real binary, read by two independent MARC readers: every
# record of the sample register and card file (and of a book with code page 437 accents) is read
# back by yaz-marcdump without a warning, ISO 2709 and MARCXML alike, and Perl's MARC::Record
# reads the same fields; the record of one book holds what the mapping says. A missing input
# and an output folder that is not there are failures that leave nothing under OUT's name.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

bin="$E2E_BIN/shelfmark-marc"
[ -x "$bin" ] || fail "no $bin"
source_dir="${SHELFMARK_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
perl_lines="$source_dir/tests/e2e/marc_record_lines.pl"
cp "$source_dir/examples/A/ACCESS.DAT" "$source_dir/examples/A/CARDFILE.DAT" "$SHELFMARK_DRIVE_A/"
# One more entry with accents as code page 437 holds them: u acute (A3), n tilde (A4).
printf '"N\xa3\xa4ez, Jos\x82","863","","","YA","A\xa4os de soledad","","Ediciones Sur","1986","P-1/87","11.00"\r\n' \
  >>"$SHELFMARK_DRIVE_A/ACCESS.DAT"

# An XML document as libxml2 reads one (the library MARC::File::XML reads with).
well_formed() { perl -MXML::LibXML -e 'XML::LibXML->load_xml(location => $ARGV[0])' "$1"; }

for input in ACCESS.DAT:17 CARDFILE.DAT:12; do
  file=${input%%:*} count=${input##*:}
  for holdings in 852 952; do
    for format in marc marcxml; do
      case="$file $format $holdings"
      out="$E2E_DIR/books.$format"
      "$bin" export books "A:$file" --format "$format" --holdings "$holdings" --library MAIN \
        -o "$out" >"$E2E_DIR/summary" 2>"$E2E_DIR/err"
      expect_eq "$?" 0 "export status for $case"
      grep -qF "Wrote $count books of A:$file" "$E2E_DIR/summary" || fail "summary: $(cat "$E2E_DIR/summary")"
      yaz-marcdump -i "$format" -o line "$out" >"$E2E_DIR/yaz" 2>"$E2E_DIR/yaz.err"
      expect_eq "$?" 0 "yaz-marcdump status for $case"
      [ -s "$E2E_DIR/yaz.err" ] && fail "yaz-marcdump warned on $case: $(cat "$E2E_DIR/yaz.err")"
      grep -qF '<!--' "$E2E_DIR/yaz" && fail "yaz-marcdump noted a fault in $case: $(grep -F '<!--' "$E2E_DIR/yaz")"
      expect_eq "$(grep -c '^001 ' "$E2E_DIR/yaz")" "$count" "records yaz-marcdump read of $case"
      perl "$perl_lines" "$format" "$out" >"$E2E_DIR/perl" 2>"$E2E_DIR/perl.err"
      expect_eq "$?" 0 "MARC::Record's status for $case"
      [ -s "$E2E_DIR/perl.err" ] && fail "MARC::Record warned on $case: $(cat "$E2E_DIR/perl.err")"
      if [ "$format" = marcxml ]; then well_formed "$out" || fail "$case is not well-formed XML"; fi
      if [ "$format" = marc ]; then
        diff "$E2E_DIR/yaz" "$E2E_DIR/perl" >"$E2E_DIR/diff" || fail "the readers differ on $case: $(cat "$E2E_DIR/diff")"
      else
        # MARCXML's leader holds no record length: YAZ fills it in as it reads, Perl does not.
        diff <(cut -c6- "$E2E_DIR/yaz") <(cut -c6- "$E2E_DIR/perl") >"$E2E_DIR/diff" ||
          fail "the readers differ on $case: $(cat "$E2E_DIR/diff")"
      fi
    done
  done
done

# The new book of the card file, Salmon Country, as both readers see it with 852 holdings.
"$bin" export books A:CARDFILE.DAT --library MAIN -o "$E2E_DIR/card.mrc" >/dev/null
perl "$perl_lines" marc "$E2E_DIR/card.mrc" | awk -v RS= '/Salmon Country/' >"$E2E_DIR/salmon"
for line in '001 SMC0000005' '082 04 $a 979.7' '100 1  $a Ostrander, Lyle' \
  '245 10 $a Salmon Country $b The Upper Rivers' '264  1 $b Basalt House $c 1985' \
  '500    $a New book.' '650  0 $a Fisheries' '650  0 $a Rivers' '010    $a 85-20031' \
  '852 1  $a MAIN $k NW $h 979.7 $i OST $p P-7/86 $9 19.00'; do
  grep -qxF -- "$line" "$E2E_DIR/salmon" || fail "no '$line' in: $(cat "$E2E_DIR/salmon")"
done
# The accented entry: UTF-8, young adults (008/22 d), the Koha call number with its letters.
"$bin" export books A:ACCESS.DAT --format marcxml --holdings 952 -o "$E2E_DIR/reg.xml" >/dev/null
perl "$perl_lines" marcxml "$E2E_DIR/reg.xml" | awk -v RS= '/SMR0000017/' >"$E2E_DIR/accented"
for line in '100 1  $a Núñez, José' '245 10 $a Años de soledad' \
  '952    $o YA 863 Nâä $p P-1/87 $g 11.00 $y BK'; do
  grep -qxF -- "$line" "$E2E_DIR/accented" || fail "no '$line' in: $(cat "$E2E_DIR/accented")"
done
grep -q '^008 .\{22\}d' "$E2E_DIR/accented" || fail "008/22 is not d: $(grep '^008' "$E2E_DIR/accented")"

# A register of no books is an empty collection, which both readers read as no records.
: >"$SHELFMARK_DRIVE_B/ACCESS.DAT"
"$bin" export books B:ACCESS.DAT --format marcxml -o "$E2E_DIR/none.xml" >/dev/null
expect_eq "$?" 0 "status for an empty register"
well_formed "$E2E_DIR/none.xml" || fail "no books: $(cat "$E2E_DIR/none.xml")"
expect_eq "$(yaz-marcdump -i marcxml -o line "$E2E_DIR/none.xml" 2>&1)" "" "yaz-marcdump on no books"
expect_eq "$(perl "$perl_lines" marcxml "$E2E_DIR/none.xml" 2>&1)" "" "MARC::Record on no books"

"$bin" export books A:MISSING.DAT -o "$E2E_DIR/x.mrc" >/dev/null 2>"$E2E_DIR/err"
expect_eq "$?" 2 "status for a file that holds no books"
rm "$SHELFMARK_DRIVE_A/CARDFILE.DAT"
"$bin" export books A:CARDFILE.DAT -o "$E2E_DIR/x.mrc" >/dev/null 2>"$E2E_DIR/err"
expect_eq "$?" 1 "status for a missing card file"
grep -qF "A:CARDFILE.DAT" "$E2E_DIR/err" && grep -qF "File not found; nothing written" "$E2E_DIR/err" ||
  fail "message: $(cat "$E2E_DIR/err")"
"$bin" export books A:ACCESS.DAT -o "$E2E_DIR/no/such/folder/x.mrc" >/dev/null 2>"$E2E_DIR/err"
expect_eq "$?" 1 "status for an output folder that is not there"
grep -qF "$E2E_DIR/no/such/folder/x.mrc" "$E2E_DIR/err" || fail "message: $(cat "$E2E_DIR/err")"
[ -e "$E2E_DIR/x.mrc" ] && fail "a failed export left x.mrc"

echo "export_books_test: all passed"
