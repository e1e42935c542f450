#pragma once
// The continuous stock a print job is printed on. The paper is named below the printer: a job
// says which stock it needs, and the page printer measures that stock (stationery.h).

namespace shelfmark {

// 3 x 5 inch cards of 18 lines, label rows of 6 lines, or 11-inch fanfold paper of 66 lines.
enum class PrintStock { Card, Label, Fanfold };

}  // namespace shelfmark
