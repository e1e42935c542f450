// STOCKROLL's run: title screen, disk-space note, the two dates, the work files, the fourteen
// sections in their fixed order, the summary sheet; and the one failure screen.

#include "common/console/screen_table.h"
#include "common/print/print_at.h"
#include "common/shell/command_shell.h"
#include "stockroll/sections.h"
#include "stockroll/stockroll.h"

namespace shelfmark::stockroll {
namespace {

constexpr ScreenLine titleScreen[] = {
    {5, 13, "-={ Accession Records Printing Program  }=-"},
    {9, 28, "Shelfmark " SHELFMARK_VERSION},  // the credit line
    {14, 11, "Prepare fanfold paper for printing.  Each category"},
    {15, 12, "will be printed on a separate sheet of paper with"},
    {16, 16, "continuation on other pages if necessary."},
    {18, 9, "Insert your data disk containing ACCESS.DAT in drive A:"},
    {20, 9, "Press any key to continue, Control plus Break to abort."},
};

// Drawn below the directory listing, which fills the top of the screen.
constexpr ScreenLine diskSpaceNote[] = {
    {10, 26, ">>-->  NOTE  <--<<"},
    {12, 30, "See above!"},
    {13, 14, "You must have slightly more free space on your"},
    {14, 10, "data disk than occupied by the ACCESS.DAT file in order"},
    {15, 12, "to store the secondary files created by the program."},
    {17, 15, "If you have sufficient free space to proceed,"},
    {18, 24, "Press any ONE key to continue."},
    {19, 20, "If not, then press Control plus Break."},
};

constexpr ScreenLine extractionScreen[] = {
    {10, 10, "Now extracting information from A:ACCESS,DAT and sorting."},
    {11, 10, "There will be a delay while the computer processes data,"},
    {12, 14, "after which printing will begin.  Please wait."},
    {14, 16, "Relaxen Sie und Watchen das Blinkenlights."},
    {16, 14, "Now sorting the file, A:ACCESS.DAT, by Dewey No."},
    {17, 17, "to create the ASCII file, A:ACCESS.DEW."},
};

constexpr ScreenLine failureScreen[] = {
    {5, 32, "PROBLEM!"},
    {7, 15, "You must have the files ACCESS.DAT, COMMAND.COM"},
    {8, 20, "and SORT.EXE on the disk in drive A:"},
    {10, 17, "If your ACCESS.DAT file has been corrupted,"},
    {11, 15, "you will have to re-edit using the NON-document"},
    {12, 15, "mode of a word processor.  The file, ACCESS.DAT"},
    {13, 15, "must be in ASCII and in the prescribed form used"},
    {14, 14, "by BOOKSLIP in creating it.  ALWAYS make a duplicate"},
    {15, 13, "BEFORE attempting to edit or otherwise modify a file."},
    {17, 32, "Good luck!"},
};

constexpr ScreenLine completionScreen[] = {
    {9, 15, "This completes the current accession data."},
};

}  // namespace

void showTitleScreen(Stockroll& program) {
  drawScreen(program.rt.console, titleScreen);
  program.rt.console.waitForKey();
}

void showDiskSpaceNote(Stockroll& program) {
  Console& console = program.rt.console;
  console.clearScreen();
  program.rt.commandShell().run("DIR A:ACCESS.DAT");
  drawScreen(console, diskSpaceNote, Clearing::keepScreen);
  console.waitForKey();
}

// Printed on below the note, so the screen scrolls when it passes the bottom.
void askSummaryDates(Stockroll& program) {
  Console& console = program.rt.console;
  console.endLine();
  printLineAt(console, 10, "The dates you enter are for a summary sheet at the");
  printLineAt(console, 25, "conclusion of the program.");
  console.endLine();
  console.endLine();
  printLineAt(console, 15, "Enter the beginning date. (day/month/year)");
  program.beginDate = console.askLine();
  console.endLine();
  printLineAt(console, 15, "Enter the ending date.  (day/month/year).");
  program.endDate = console.askLine();
  console.endLine();
  printLineAt(console, 20, "Press any ONE key to continue.");
  console.waitForKey();
}

// No key wait follows: the screen is put on view now, to stay there through the extraction
// and the sort.
void showExtractionScreen(Stockroll& program) {
  drawScreen(program.rt.console, extractionScreen);
  program.rt.console.show();
}

void showFailureScreen(Stockroll& program) {
  Console& console = program.rt.console;
  console.clearScreen();
  console.bell();
  console.endLine();
  drawScreen(console, failureScreen, Clearing::keepScreen);
  program.rt.console.endProgram();  // its screen stays on view
}

void runStockroll(Stockroll& program) {
  program.rt.console.hideKeyLine();
  // Whatever fails from here on, the message is not shown: the one failure screen is.
  setFailureHandler(program.rt, [&program](const RunFailure&) { showFailureScreen(program); });
  showTitleScreen(program);
  showDiskSpaceNote(program);
  askSummaryDates(program);
  showExtractionScreen(program);
  {
    LockedFile registerLock(program.rt.files.fileSystem());
    holdRegister(program, registerLock);
    buildDeweyFile(program);
    sortDeweyFile(program);
    buildAuthorFile(program);
  }
  sortAuthorFile(program);
  // The sections and the summary sheet are one job on one run of fanfold paper.
  program.rt.printer.beginJob({moduleName, "report", PrintStock::Fanfold});
  for (const CategorySection& section : categorySections()) runSection(program, section);
  drawScreen(program.rt.console, completionScreen);
  printSummarySheet(program, program.beginDate, program.endDate);
  program.rt.printer.endJob();
  program.rt.console.endProgram();  // its screen stays on view
}

}  // namespace shelfmark::stockroll
