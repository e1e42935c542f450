#pragma once
// The category question (item 8), a question of its own shape: the code table with the request,
// refused with the "OOPS!" lines and asked again for a category the catalogue has no section for,
// and the biography subject (item 9) asked at once after a "B".

#include "bookslip/bookslip.h"
#include "common/console/question.h"

namespace shelfmark::bookslip {

// The entry shows the request below the code table under its heading; the correction shows its
// own request above the code table, with no heading.
void askCategory(Bookslip& program, Form form);

}  // namespace shelfmark::bookslip
