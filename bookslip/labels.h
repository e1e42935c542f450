#pragma once
// The label job's row: a spine label and two pocket labels side by side on label stock, six
// printer lines per book; a value too long for its room pushes the next item to a new line and
// so lengthens that row.

#include <cstddef>

#include "bookslip/bookslip.h"
#include "common/print/printer.h"

namespace shelfmark::bookslip {

inline constexpr std::size_t labelAuthorLength = 18;  // the pocket labels' room for AU
inline constexpr std::size_t labelTitleLength = 21;   // and for T1

// AU and T1 cut to the pocket labels' room, for this book's labels only.
void cutForLabels(BookRecord& book);
void printLabelRow(Printer& printer, const BookRecord& book);

}  // namespace shelfmark::bookslip
