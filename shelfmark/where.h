#pragma once
// `shelfmark where`: the whole paths of a clerk's data, so that nothing lives where no command
// names it.

#include "shelfmark/launch.h"

namespace shelfmark::launcher {

int whereCommand(Launch& launch);

}  // namespace shelfmark::launcher
