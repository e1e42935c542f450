#pragma once
// The review of a book before it is written: the sixteen numbered items on one screen, the
// confirmation, the corrections item by item, and the question for another entry.

#include "bookslip/bookslip.h"

namespace shelfmark::bookslip {

inline constexpr int reviewItems = 16;

// Shows the review and corrects items until the librarian answers Y or y.
void reviewBook(Bookslip& program);
void showReviewScreen(Bookslip& program);
// Asks item 1..16 again, changing only that item's fields.
void correctItem(Bookslip& program, int item);
// "Another entry? (Y/N)": true for Y or y, false for any other answer.
bool askAnotherEntry(Bookslip& program);

}  // namespace shelfmark::bookslip
