#include "shelfmark/edit.h"
namespace shelfmark::launcher {
int editCommand(Launch&) {
  return 0;
}
}  // namespace shelfmark::launcher
