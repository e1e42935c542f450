/*
 * Pins down when csvField puts quotes round a value, and how writeCsvRow joins such fields with
 * commas and ends each row with CR LF.
 */
#include "marc/csv_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shelfmark::marc {
namespace {

TEST(CsvWriter, QuotesOnlyTheFieldsThatNeedItAndDoublesTheirQuotes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Hunt", "Hunt"},
      {"", ""},
      {"Hunt, Andrew", "\"Hunt, Andrew\""},
      {"The \"Big\" Book", "\"The \"\"Big\"\" Book\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {"Müller", "Müller"},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(csvField(text), field) << text;
}

TEST(CsvWriter, ARowIsItsFieldsByCommasEndedByCrLf) {
  std::ostringstream out;
  writeCsvRow(out, {"surname", "firstname"});
  // The empty middle field still gets its comma, so "x" stays in the third column.
  writeCsvRow(out, {"O'Hara, Jr.", "", "x"});
  EXPECT_EQ(out.str(), "surname,firstname\r\n\"O'Hara, Jr.\",,x\r\n");
}

}  // namespace
}  // namespace shelfmark::marc
