#pragma once
// MARC text (UTF-8) as a card file keeps it: code page 437. A character the code page has is
// kept, an accent written as a combining mark first joined to its letter (e and U+0301 are é);
// any other character is written by a fixed table (ł as l, œ as oe, ’ as '), never left out
// without a word: each change is named, for the import's summary.

#include <string>
#include <string_view>
#include <vector>

namespace shelfmark::marc {

struct CardText {
  std::string text;                  // code page 437
  std::vector<std::string> changes;  // "ł as l", in UTF-8, each once, in order of appearance
};

CardText cardText(std::string_view utf8);

// The other way, a card file's text in UTF-8 for the export, is common/screen/cp437.h's
// utf8FromCp437.

}  // namespace shelfmark::marc
