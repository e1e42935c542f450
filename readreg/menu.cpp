// READREG's frame: the menu, its dispatch and the end screen.

#include "common/console/branch.h"
#include "common/console/screen_table.h"
#include "readreg/readreg.h"

namespace shelfmark::readreg {
namespace {

// The menu carries the program's title; there is no title screen of its own.
constexpr ScreenLine menuScreen[] = {
    {5, 15, "PATRON, a program for library patron data."},
    {8, 33, "Shelfmark " SHELFMARK_VERSION},  // the credit line
    {11, 33, "MENU"},
    {13, 20, "1.    Enter new patron data."},
    {14, 20, "2.    Print patron list."},
    {15, 20, "3.    End."},
    {17, 23, "Enter a number for choice."},
};

constexpr int menuChoices = 3;

[[noreturn]] void endScreen(Readreg& program) {
  static constexpr ScreenLine screen[] = {{5, 30, "PROGRAM ENDING"}};
  drawScreen(program.rt.console, screen);
  program.rt.console.endProgram();  // no key is awaited
}

}  // namespace

void patronMenu(Readreg& program) {
  Console& console = program.rt.console;
  for (;;) {
    drawScreen(console, menuScreen);
    // Every whole number from 0 to 255 that is not 2 or 3 takes the entry job, as 1 does.
    switch (chooseBranch(console.askNumber(), menuChoices)) {
      case 2:
        printPatronList(program);
        break;
      case 3:
        endScreen(program);
      default:
        enterPatrons(program);
        break;
    }
  }
}

void runReadreg(Readreg& program) {
  program.rt.console.hideKeyLine();
  patronMenu(program);
}

}  // namespace shelfmark::readreg
