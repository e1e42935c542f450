// The byte stream read as the line printer's carriage and tractor move: where each character
// lands, and which pages there are.

#include "common/paper/page_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmark::paper {
namespace {

// A page as "N: line,column:text ..." with runs of adjacent characters joined.
std::string described(const PrintedPage& page) {
  std::string out = std::to_string(page.number) + ":";
  // No character stands on line -1, so the first one always opens a run. A page without characters
  // stays as just its number, "1:".
  int line = -1, next = -1;
  for (const PlacedCharacter& c : page.characters) {
    // A column other than the expected one also breaks the run, which makes overstriking visible:
    // after "AB" column 2 is expected, so a C struck at column 1 shows as "0,1:C".
    if (c.line != line || c.column != next) {
      out += " " + std::to_string(c.line) + "," + std::to_string(c.column) + ":";
    }
    out += static_cast<char>(c.byte);
    line = c.line;
    next = c.column + 1;
  }
  return out;
}

std::vector<std::string> pagesOf(const std::string& bytes, int linesPerPage) {
  std::vector<std::string> pages;
  // Each page is turned into text inside the callback, so nothing here depends on the page
  // reference outliving the call.
  PageInterpreter interpreter(linesPerPage,
                              [&](const PrintedPage& page) { pages.push_back(described(page)); });
  // Fed in two pieces, so that a page that ends between two calls is seen too.
  interpreter.feed(std::string_view(bytes).substr(0, bytes.size() / 2));
  // For "\f\fX" the cut falls between the two form feeds; for seven lines it falls between "L3"
  // and its line end.
  interpreter.feed(std::string_view(bytes).substr(bytes.size() / 2));
  // The last page may still be open after the final feed, and finish hands it on, so the count is
  // compared only afterwards.
  interpreter.finish();
  EXPECT_EQ(interpreter.pagesHandedOn(), static_cast<int>(pages.size()));
  return pages;
}

std::string lines(int count) {
  std::string out;
  // The remainder keeps every line at two characters, so the eleventh line reads L0 again.
  for (int i = 0; i < count; ++i) out += "L" + std::to_string(i % 10) + "\r\n";
  return out;
}

TEST(PageInterpreter, PlacesCharactersAndPages) {
  struct Case {
    const char* what;
    std::string bytes;
    int linesPerPage;
    std::vector<std::string> pages;
  };
  // A page counts once something is printed on it, even blanks, or once a later page is printed
  // on; carriage movement alone doesn't start one. Thus 18 lines at 6 a page give three pages, not
  // four.
  const Case cases[] = {
      {"columns and lines", "  AB\r\n\r\n   C", 18, {"1: 0,2:AB 2,3:C"}},
      {"a card's last line end leaves no page",
       lines(18),
       6,
       {"1: 0,0:L0 1,0:L1 2,0:L2 3,0:L3 4,0:L4 5,0:L5",
        "2: 0,0:L6 1,0:L7 2,0:L8 3,0:L9 4,0:L0 5,0:L1",
        "3: 0,0:L2 1,0:L3 2,0:L4 3,0:L5 4,0:L6 5,0:L7"}},
      {"a line past the form goes on to the next",
       lines(7),
       6,
       {"1: 0,0:L0 1,0:L1 2,0:L2 3,0:L3 4,0:L4 5,0:L5", "2: 0,0:L6"}},
      {"after a form feed's line end, the second line",
       "A\r\n\f\r\nB\r\n",
       66,
       {"1: 0,0:A", "2: 1,0:B"}},
      {"a last form feed leaves no page", "A\r\n\f\r\n", 66, {"1: 0,0:A"}},
      {"pages passed over stay in their places", "\f\fX", 66, {"1:", "2:", "3: 0,0:X"}},
      {"blanks use a page", "   \r\n", 6, {"1:"}},
      {"the 81st character starts the next line",
       std::string(80, 'x').substr(0, 0) + std::string(79, ' ') + "YZ",
       6,
       {"1: 0,79:Y 1,0:Z"}},
      {"a backspace strikes over", "AB\bC", 6, {"1: 0,0:AB 0,1:C"}},
      {"a tab goes to the next multiple of 8", "A\tB", 6, {"1: 0,0:A 0,8:B"}},
      {"other control bytes print nothing",
       "\x07\x1b"
       "A",
       6,
       {"1: 0,0:A"}},
      {"code page 437 bytes are kept", "\xc9\xcd\xbb", 6, {"1: 0,0:\xc9\xcd\xbb"}},
      {"nothing sent, no page", "", 6, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pagesOf(c.bytes, c.linesPerPage), c.pages) << c.what;
  }
}

}  // namespace
}  // namespace shelfmark::paper
