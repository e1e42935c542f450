// The label job: instruction screen, then one row of spine and pocket labels for every book of
// the card file. It only reads the card file; the accession register is the card job's.

#include "bookslip/labels.h"

#include "bookslip/book_files.h"
#include "bookslip/cards.h"
#include "common/console/screen_table.h"
#include "common/print/print_at.h"

namespace shelfmark::bookslip {

namespace {

// The label columns: the spine label, then the first and the second pocket label.
constexpr int spineColumn = 5;
constexpr int firstPocketColumn = 14;
constexpr int firstTitleColumn = 18;
constexpr int firstAuthorColumn = 21;
constexpr int firstAccessionColumn = 31;
constexpr int secondPocketColumn = 44;
constexpr int secondTopColumn = 45;  // the second pocket label's top line stands one further right
constexpr int secondTitleColumn = 48;
constexpr int secondAuthorColumn = 51;
constexpr int secondAccessionColumn = 59;

constexpr ScreenLine instructionScreen[] = {
    {2, 25, "SPINE LABELS"},
    {4, 10, "Be sure to remove cardfile stock and replace"},
    {5, 18, "with the spine label stock."},
    {7, 22, "***  WARNING!  ***"},
    {8, 12, "Do NOT move the left hand drive sprocket!"},
    {10, 9, "Adjust ONLY the RIGHT hand paper drive sprocket"},
    {11, 17, " to fit the spine label stock."},
    {13, 12, "Adjust the top edge of a label even with"},
    {14, 17, "the top of the printer ribbon."},
    {17, 15, "When ready to proceed, press any key."},
};
constexpr ScreenLine printingMessage[] = {
    {3, 15, "Now printing spine and pocket labels."},
};

// J and R with nothing between them.
void printCollectionMarks(Printer& printer, int column, const BookRecord& book) {
  printAt(printer, column, book.J);
  printer.printText(book.R);
}

}  // namespace

void cutForLabels(BookRecord& book) {
  if (book.AU.size() > labelAuthorLength) book.AU.resize(labelAuthorLength);
  if (book.T1.size() > labelTitleLength) book.T1.resize(labelTitleLength);
}

void printLabelRow(Printer& printer, const BookRecord& book) {
  printCollectionMarks(printer, spineColumn, book);
  printCollectionMarks(printer, firstPocketColumn, book);
  printAt(printer, firstAccessionColumn, book.AQ);
  printCollectionMarks(printer, secondTopColumn, book);
  printAt(printer, secondAccessionColumn, book.AQ);
  printer.endLine();

  printAt(printer, spineColumn, book.CAT);
  printAt(printer, firstPocketColumn, book.CAT);
  printAt(printer, firstAuthorColumn, book.AU);
  printAt(printer, secondPocketColumn, book.CAT);
  printAt(printer, secondAuthorColumn, book.AU);
  printer.endLine();

  printAt(printer, spineColumn, book.AB);
  printAt(printer, firstPocketColumn, book.AB);
  printAt(printer, firstTitleColumn, book.T1);
  printAt(printer, secondPocketColumn, book.AB);
  printAt(printer, secondTitleColumn, book.T1);
  printer.endLine();

  printer.endLine();
  printer.endLine();
  printer.endLine();
}

void printSpineLabels(Bookslip& program) {
  Console& console = program.rt.console;
  drawScreen(console, instructionScreen);
  console.waitForKey();
  drawScreen(console, printingMessage);
  program.rt.printer.beginJob({moduleName, "labels", PrintStock::Label});
  openCardFileForInput(program);
  while (!cardFileAtEnd(program)) {
    readCardRecord(program);
    cutForLabels(program.book);
    applyBiographyExchange(program.book);
    printLabelRow(program.rt.printer, program.book);
  }
  program.rt.printer.endJob();
  program.rt.files.closeChannel(cardChannel);
}

}  // namespace shelfmark::bookslip
