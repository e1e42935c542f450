// MARC text in code page 437: what is kept, what the fixed table writes instead, and that every
// change is named.

#include "marc/card_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmark::marc::testing {
namespace {

struct TextCase {
  const char* utf8;
  std::string cp437;
  std::vector<std::string> changes;
};

TEST(CardText, KeepsWhatCodePage437HasAndNamesEveryOtherCharacter) {
  const TextCase cases[] = {
      {"plain ASCII 123", "plain ASCII 123", {}},
      {"Sch\xC3\xB6n \xC3\x9F", "Sch\x94n \xE1", {}},                // ö and ß kept
      {"Gene\xCC\x80ve Bogota\xCC\x81", "Gen\x8Ave Bogot\xA0", {}},  // è, á composed
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xA2"
       "dz",
       {"\xC5\x81 as L", "\xC5\xBA as z"}},
      {"\xC3\x98ster \xC3\x9Eor", "Oster Thor", {"\xC3\x98 as O", "\xC3\x9E as Th"}},
      {"\xC5\x89 \xC5\xBF", "'n s", {"\xC5\x89 as 'n", "\xC5\xBF as s"}},  // the table's ends
      {"o\xCC\x84o\xCC\x84", "oo", {"o\xCC\x84 as o"}},                    // named once
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D \"too\"",
       "'Quoted' 'too'",
       {"\xE2\x80\x9C as '", "\xE2\x80\x9D as '", "\" as '"}},
      {"\xE2\x82\xAC"
       "5",
       "EUR5",
       {"\xE2\x82\xAC as EUR"}},
      {"\xE0\xB8\x81", "?", {"\xE0\xB8\x81 as ?"}},  // Thai: no table knows it
      {"\xC2\x98The \xC2\x9C"
       "cat",
       "The cat",
       {"\xC2\x98 as nothing", "\xC2\x9C as nothing"}},
  };
  for (const TextCase& c : cases) {
    const CardText text = cardText(c.utf8);
    EXPECT_EQ(text.text, c.cp437) << c.utf8;
    EXPECT_EQ(text.changes, c.changes) << c.utf8;
  }
}

}  // namespace
}  // namespace shelfmark::marc::testing
