#pragma once
// The line printer's carriage and tractor, as a page printer has to know them: the byte stream
// the programs send becomes pages of characters at their columns and lines. A page is handed on
// as soon as the paper leaves it, so a report of any length passes through a page at a time.

#include <functional>
#include <string_view>
#include <vector>

namespace shelfmark::paper {

struct PlacedCharacter {
  int line = 0;    // from 0 at the top of the page
  int column = 0;  // from 0 at the left margin
  unsigned char byte = 0;
  bool operator==(const PlacedCharacter&) const = default;
};

struct PrintedPage {
  int number = 0;                           // from 1
  std::vector<PlacedCharacter> characters;  // in the order printed; blanks take no place here
};

class PageInterpreter {
 public:
  using PageSink = std::function<void(const PrintedPage&)>;
  PageInterpreter(int linesPerPage, PageSink sink);

  void feed(std::string_view bytes);
  // The page the paper stands on, if anything was printed on it. Paper the tractor moved on to
  // without printing (after the last card's line end, after a report's last form feed) is no
  // page; a page left empty between printed ones is.
  void finish();
  int pagesHandedOn() const { return pagesHandedOn_; }

 private:
  void print(unsigned char byte);
  void lineFeed();
  void formFeed();
  void leavePage();
  void usePage();

  int linesPerPage_;
  PageSink sink_;
  PrintedPage page_;
  bool pageUsed_ = false;  // a character, a blank included, was printed on it
  int emptyPages_ = 0;     // pages passed over since the last used one
  int pagesHandedOn_ = 0;
  int line_ = 0;
  int column_ = 0;
};

}  // namespace shelfmark::paper
