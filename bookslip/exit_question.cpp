// Menu choice 4: the exit question and the farewell screen.

#include "bookslip/bookslip.h"
#include "common/console/screen_table.h"

namespace shelfmark::bookslip {
namespace {

constexpr ScreenLine exitQuestion[] = {
    {5, 17, "DO YOU WISH TO EXIT THE PROGRAM?  (Y/N)"},
};

constexpr ScreenLine farewellScreen[] = {
    {5, 30, "PROGRAM ENDING!"},
    {8, 23, "To restart, type BOOKSLIP and Enter."},
};

}  // namespace

bool askExit(Bookslip& program) {
  Console& console = program.rt.console;
  drawScreen(console, exitQuestion);
  std::string answer = console.askText();
  // Only a plain no stays; any other answer, an empty one included, ends the program.
  if (isNo(answer)) return false;
  drawScreen(console, farewellScreen);
  return true;
}

}  // namespace shelfmark::bookslip
