// The program's start: the start screen, the alignment test cards, and the two filecards of
// every patron on the transfer diskette. Then the transfer takes over and ends the program.

#include "readslip/patron_cards.h"

#include "common/console/screen_table.h"
#include "common/print/print_at.h"

namespace shelfmark::readslip {

namespace {

// The filecard columns.
constexpr int testCardColumn = 7;          // the test card's two lines
constexpr int cardColumn = 8;              // every patron line and the card's label
constexpr int alphabeticRightColumn = 45;  // card number and expiration date, alphabetic card
constexpr int numericDateColumn = 15;      // expiration date after the card number, numeric card

// Empty lines between a card's text and its label on line 17.
constexpr int testCardGap = 15;
constexpr int alphabeticCardGap = 12;
constexpr int numericCardGap = 11;

constexpr ScreenLine startScreen[] = {
    {2, 30, "READSLIP"},
    {5, 27, "Shelfmark " SHELFMARK_VERSION},  // the credit line
    {9, 15, "This program prints patron filecards from"},
    {10, 17, "the data file, PATRON.DAT. on drive B:"},
    {11, 15, "then adds the data on drive B: to the file,"},
    {12, 21, "PATRON.DAT in drives A: and C:"},
    {14, 16, "Insert your backup data disk in Drive A:"},
    {15, 17, "and the 3 1/2 in. diskette in drive B:"},
    {17, 20, "Insert card stock in printer."},
    {19, 12, "A dummy card for alignment will be printed first."},
    {22, 18, "Press any key when ready to continue."},
};

constexpr ScreenLine anotherTestCardQuestion[] = {
    {5, 20, "Adjust card stock in printer if necessary."},
    {7, 25, "Another test card? (Y/N)"},
};

// Lines 17 and 18: the label, then the card's empty last line.
void printCardLabel(Printer& printer, int column, std::string_view label) {
  printLineAt(printer, column, label);
  printer.endLine();
}

// "Crossroads, ID  01234 ": the zip code's item has its sign blank, five digits and trailing blank.
// The comma and the blank after it are two items, so that a comma that just fits column 80 stays
// with the city and the blank starts the next line.
void printCityLine(Printer& printer, const PatronRecord& patron) {
  printAt(printer, cardColumn, patron.city);
  printer.printText(",");
  printer.printText(" ");
  printer.printText(patron.state);
  printer.printText(" ");
  printer.printText(zipCodeText(patron.zipCode));
  printer.endLine();
}

}  // namespace

void printTestCard(Printer& printer) {
  printLineAt(printer, testCardColumn, "Top line of print");
  printEmptyLines(printer, testCardGap);
  printCardLabel(printer, testCardColumn, "Bottom line of print");
}

// Filed by name: the name without a blank after its comma, so that it reads as the file sorts.
void printAlphabeticCard(Printer& printer, const PatronRecord& patron) {
  printAt(printer, cardColumn, patron.lastName);
  printer.printText(",");
  printer.printText(patron.firstName);
  printLineAt(printer, alphabeticRightColumn, patron.cardNumber);
  printAt(printer, cardColumn, patron.address);
  printLineAt(printer, alphabeticRightColumn, patron.expirationDate);
  printCityLine(printer, patron);
  printLineAt(printer, cardColumn, patron.phone);
  printEmptyLines(printer, alphabeticCardGap);
  printCardLabel(printer, cardColumn, "Alphabetic patron card");
}

void printNumericCard(Printer& printer, const PatronRecord& patron) {
  printAt(printer, cardColumn, patron.cardNumber);
  printLineAt(printer, numericDateColumn, patron.expirationDate);
  printAt(printer, cardColumn, patron.firstName);
  printer.printText(" ");
  printer.printText(patron.lastName);
  printer.endLine();
  printLineAt(printer, cardColumn, patron.address);
  printCityLine(printer, patron);
  printLineAt(printer, cardColumn, patron.phone);
  printEmptyLines(printer, numericCardGap);
  printCardLabel(printer, cardColumn, "Patron numeric card");
}

void showStartScreen(Readslip& program) {
  drawScreen(program.rt.console, startScreen);
  program.rt.console.waitForKey();
}

// The first test card is always printed; only an exact "Y" or "y" asks for another.
void runAlignmentTest(Readslip& program) {
  Console& console = program.rt.console;
  do {
    // Each test card is a job of its own, so that an offset corrected after one is in force
    // for the next.
    program.rt.printer.beginJob({moduleName, "test-card", PrintStock::Card, true});
    printTestCard(program.rt.printer);
    program.rt.printer.endJob();
    drawScreen(console, anotherTestCardQuestion);
  } while (isYes(console.askText()));
}

// The screen keeps the alignment question while the cards are printed. The transfer file stays
// open on its channel; the transfer closes it.
void printPatronCards(Readslip& program) {
  RecordFiles& files = program.rt.files;
  program.rt.printer.beginJob({moduleName, "patron-cards", PrintStock::Card});
  files.openRecordFile("I", cardChannel, transferFileName);
  while (!files.atEnd(cardChannel)) {
    program.patron = readPatronRecord(files, cardChannel);
    printAlphabeticCard(program.rt.printer, program.patron);
    printNumericCard(program.rt.printer, program.patron);
  }
  program.rt.printer.endJob();
}

void runReadslip(Readslip& program) {
  program.rt.console.hideKeyLine();
  showStartScreen(program);
  runAlignmentTest(program);
  printPatronCards(program);
  transferPatrons(program);
}

}  // namespace shelfmark::readslip
