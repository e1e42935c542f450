#pragma once
// `shelfmark` alone: the menu on the real terminal, the programs started from it.

#include "shelfmark/launch.h"

namespace shelfmark::launcher {

// Needs an interactive terminal, as the programs do: without one a line on `err` and 2.
int menuCommand(Launch& launch);

}  // namespace shelfmark::launcher
