// BOOKSLIP's frame: the two opening screens, the main menu and its dispatch.

#include "bookslip/bookslip.h"
#include "common/console/branch.h"
#include "common/console/screen_table.h"

namespace shelfmark::bookslip {
namespace {

// The credit row is joined by the compiler from adjacent literals, so SHELFMARK_VERSION must
// itself be a string literal.
constexpr ScreenLine titleScreen[] = {
    {3, 25, "BOOKSLIP"},
    {5, 14, "Program for typing library filecards,"},
    {6, 11, "spine labels and keeping accession records."},
    {10, 33, "Shelfmark " SHELFMARK_VERSION},  // the credit line
    {14, 11, "-={>>>>>>>>>>>>>---***---<<<<<<<<<<<<<}=-"},
    {16, 6, "You can abort this program at any time by pressing"},
    {17, 21, " Control plus Break"},
    {19, 11, ">>-->*   Press any key to continue   *<--<<"},
};

constexpr ScreenLine instructionScreen[] = {
    {5, 16, "BOOKSLIPS & SPINE LABELS PROGRAM"},
    {7, 12, "Insert your data disk (formatted) in drive A."},
    {8, 11, "An accession record will be kept automatically."},
    {10, 10, "Now, simply follow the directions which will appear"},
    {11, 11, "on the screen as you proceed.   Although you will"},
    {12, 11, "have opportunity to correct any mistaken entries,"},
    {13, 8, "it will be easier if you do it correctly the first time."},
    {15, 14, "-={ Press any key when ready to proceed. }=-"},
};

constexpr ScreenLine menuScreen[] = {
    {5, 30, "MENU"},
    {7, 25, "1)  Enter data"},
    {9, 25, "2)  Print cards"},
    {11, 25, "3)  Print Spine & pocket labels"},
    {13, 25, "4)  Exit Program"},
    {15, 26, "Enter a number"},
};

// The upper bound handed to chooseBranch. It goes together with the highest case in mainMenu and
// the last numbered row of menuScreen; a new choice touches all three.
constexpr int menuChoices = 4;

}  // namespace

void showTitleScreen(Bookslip& program) {
  drawScreen(program.rt.console, titleScreen);
  program.rt.console.waitForKey();
}

void showInstructionScreen(Bookslip& program) {
  drawScreen(program.rt.console, instructionScreen);
  program.rt.console.waitForKey();
}

// Each job returns here and the menu is drawn afresh. The loop has a single way out, a confirmed
// choice 4, and then control goes back to runBookslip.
void mainMenu(Bookslip& program) {
  Console& console = program.rt.console;
  for (;;) {
    drawScreen(console, menuScreen);
    // Every whole number from 0 to 255 that is not 2, 3 or 4 takes the entry job, as 1 does.
    switch (chooseBranch(console.askNumber(), menuChoices)) {
      case 2:
        printCatalogueCards(program);
        break;
      case 3:
        printSpineLabels(program);
        break;
      case 4:
        // A plain no makes askExit return false, and the break leads back to the menu.
        if (askExit(program)) return;
        break;
      default:
        enterBooks(program);
        break;
    }
  }
}

// The two opening screens appear once, each held until a key is pressed. mainMenu returns only
// when the user leaves, so endProgram is reached after all jobs are over.
void runBookslip(Bookslip& program) {
  program.rt.console.hideKeyLine();
  showTitleScreen(program);
  showInstructionScreen(program);
  mainMenu(program);
  program.rt.console.endProgram();
}

}  // namespace shelfmark::bookslip
