#include "common/paper/page_interpreter.h"

#include <utility>

#include "common/paper/stationery.h"

namespace shelfmark::paper {
namespace {

constexpr unsigned char backspace = 8;
constexpr unsigned char horizontalTab = 9;
constexpr unsigned char lineFeedByte = 10;
constexpr unsigned char formFeedByte = 12;
constexpr unsigned char carriageReturn = 13;
constexpr unsigned char blank = 32;
constexpr int tabStops = 8;

}  // namespace

PageInterpreter::PageInterpreter(int linesPerPage, PageSink sink)
    : linesPerPage_(linesPerPage), sink_(std::move(sink)) {
  page_.number = 1;
}

void PageInterpreter::feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Most bytes are text on a line already begun: taken here without the calls below.
    if (byte >= blank && pageUsed_ && column_ < carriageColumns) {
      if (byte != blank) page_.characters.push_back({line_, column_, byte});
      ++column_;
    } else if (byte >= blank) {
      print(byte);
    } else if (byte == carriageReturn) {
      column_ = 0;
    } else if (byte == lineFeedByte) {
      lineFeed();
    } else if (byte == formFeedByte) {
      formFeed();  // the column stays, as the printer's position does; CR follows it
    } else if (byte == backspace) {
      if (column_ > 0) --column_;  // the next character strikes over the last
    } else if (byte == horizontalTab) {
      column_ = (column_ / tabStops + 1) * tabStops;
    }
    // Other control bytes move nothing and print nothing.
  }
}

void PageInterpreter::print(unsigned char byte) {
  // A full line goes on at the start of the next, as the carriage does at its right end.
  if (column_ >= carriageColumns) {
    column_ = 0;
    lineFeed();
  }
  usePage();
  if (byte != blank) page_.characters.push_back({line_, column_, byte});
  ++column_;
}

void PageInterpreter::lineFeed() {
  if (++line_ < linesPerPage_) return;
  leavePage();
}

void PageInterpreter::formFeed() {
  leavePage();
}

void PageInterpreter::usePage() {
  if (pageUsed_) return;
  pageUsed_ = true;
  // The pages before it that the paper passed over come out empty, in their places.
  for (; emptyPages_ > 0; --emptyPages_) {
    sink_(PrintedPage{page_.number - emptyPages_, {}});
    ++pagesHandedOn_;
  }
}

void PageInterpreter::leavePage() {
  if (pageUsed_) {
    sink_(page_);
    ++pagesHandedOn_;
  } else {
    ++emptyPages_;
  }
  page_.characters.clear();
  ++page_.number;
  pageUsed_ = false;
  line_ = 0;
}

void PageInterpreter::finish() {
  if (pageUsed_) leavePage();
}

}  // namespace shelfmark::paper
