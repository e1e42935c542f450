// The patron list: every patron of PATRON.DAT in file order, five printer lines each, eleven to
// a page under the heading, then the number of card holders.

#include "common/console/screen_table.h"
#include "common/print/print_at.h"
#include "readreg/readreg.h"

namespace shelfmark::readreg {

namespace {

constexpr int headingColumn = 25;
constexpr int nameColumn = 5;  // every line of a patron, and the total
constexpr int cardNumberColumn = 40;
constexpr int expirationColumn = 50;
constexpr int linesPerPatron = 5;
constexpr int linesAfterHeading = 2;
// A page is full once the count reaches this: the heading, its empty line and eleven patrons.
constexpr int pageLines = 55;

void showPrintingScreen(Console& console) {
  static constexpr ScreenLine ready[] = {
      {5, 20, "Insert fanfold paper in printer."},
      {7, 22, "Press any key when ready to proceed."},
  };
  static constexpr SpacedLine printing[] = {{9, 20, "Now printing alphabetic patron list."}};
  drawScreen(console, ready);
  console.waitForKey();
  console.endLine();  // row 8 stays blank
  drawBelow(console, printing);
}

void printHeading(Printer& printer) {
  printer.tab(headingColumn);
  printer.printText("ALPHABETIC LIST OF PATRONS");
  printer.endLine();
  printer.endLine();
}

// A comma and the blank after it, two items: a comma that just fits column 80 stays on its line
// and the blank begins the next.
void printCommaBlank(Printer& printer) {
  printer.printText(",");
  printer.printText(" ");
}

// Five lines; a long name or card number pushes what follows to its column on a further line,
// which the line count does not see.
void printPatron(Printer& printer, const PatronRecord& patron) {
  printAt(printer, nameColumn, patron.lastName);
  printCommaBlank(printer);
  printer.printText(patron.firstName);
  printAt(printer, cardNumberColumn, patron.cardNumber);
  printAt(printer, expirationColumn, patron.expirationDate);
  printer.endLine();
  printAt(printer, nameColumn, patron.address);
  printer.printText(",");
  printer.endLine();
  printAt(printer, nameColumn, patron.city);
  printCommaBlank(printer);
  printer.printText(patron.state);
  printer.spaces(2);
  printer.printText(zipCodeText(patron.zipCode));
  printer.endLine();
  printAt(printer, nameColumn, patron.phone);
  printer.endLine();
  printer.endLine();
}

void printTotal(Printer& printer, int patrons) {
  printer.tab(nameColumn);
  printer.printNumber(static_cast<float>(patrons));
  printer.printText(" total library cardholders.");
  printer.endLine();
  printer.ejectPage();
}

}  // namespace

void printPatronList(Readreg& program) {
  Printer& printer = program.rt.printer;
  RecordFiles& files = program.rt.files;
  showPrintingScreen(program.rt.console);
  printer.beginJob({moduleName, "patron-list", PrintStock::Fanfold});
  printHeading(printer);
  int lineCount = linesAfterHeading;
  int patrons = 0;
  // Opened after the heading: a missing file ends the program with the heading printed.
  files.openRecordFile("I", patronChannel, patronFileName);
  while (!files.atEnd(patronChannel)) {
    program.patron = readPatronRecord(files, patronChannel);
    printPatron(printer, program.patron);
    lineCount += linesPerPatron;
    ++patrons;
    if (lineCount >= pageLines) {
      printer.ejectPage();  // its line end puts the heading on the second line of the page
      printHeading(printer);
      lineCount = linesAfterHeading;
    }
  }
  files.closeAll();
  printTotal(printer, patrons);
  printer.endJob();
}

}  // namespace shelfmark::readreg
