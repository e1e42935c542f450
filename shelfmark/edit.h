#pragma once
// `shelfmark edit FILE`: a record file corrected in the clerk's own editor, as UTF-8 text, and
// written back only when every line is a record of its kind.

#include "shelfmark/launch.h"

namespace shelfmark::launcher {

int editCommand(Launch& launch);

}  // namespace shelfmark::launcher
