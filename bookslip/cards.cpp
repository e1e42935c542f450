// The card job: set-up screen, alignment test cards, then the cards of every book of the card
// file, and at its end the accession update.

#include "bookslip/cards.h"

#include <string>
#include <utility>

#include "bookslip/book_files.h"
#include "common/console/screen_table.h"
#include "common/print/print_at.h"

namespace shelfmark::bookslip {

namespace {

// The filecard columns.
constexpr int callNumberColumn = 7;  // call-number parts and the card-kind word
constexpr int tracingColumn = 11;    // tracings and "I.  Title"
constexpr int authorColumn = 16;     // the author after CAT; the publisher line
constexpr int titleColumn = 18;      // title lines, subtitle, subject heading
constexpr int lcColumn = 39;         // the Library of Congress number
constexpr int accessionColumn = 41;  // AQ and PR
constexpr int shelfListColumn = 48;  // "sl"
constexpr int paperbackColumn = 52;  // PB

// ---- card lines --------------------------------------------------------------------------

// Line 1 of every card: J and R with nothing between them, the shelf-list mark, PB.
void printTopLine(Printer& printer, const BookRecord& book, bool shelfList) {
  printAt(printer, callNumberColumn, book.J);
  printer.printText(book.R);
  if (shelfList) printAt(printer, shelfListColumn, "sl");
  printAt(printer, paperbackColumn, book.PB);
  printer.endLine();
}

void printCategoryAndAuthor(Printer& printer, const BookRecord& book) {
  printAt(printer, callNumberColumn, book.CAT);
  printAt(printer, authorColumn, book.AU);
  printer.endLine();
}

void printTitleLine(Printer& printer, std::string_view title, bool fullStop) {
  printAt(printer, titleColumn, title);
  if (fullStop) printer.printText(".");
  printer.endLine();
}

// The title line of a body: the author letters before it.
void printLettersAndTitle(Printer& printer, const BookRecord& book, bool fullStop) {
  printAt(printer, callNumberColumn, book.AB);
  printTitleLine(printer, book.T1, fullStop);
}

void printPublisherLine(Printer& printer, const BookRecord& book) {
  printAt(printer, authorColumn, book.PUB);
  printer.printText(", ");
  printer.printText(book.DP);
  printer.printText(".");
  printer.endLine();
}

// Lines 17 and 18: the card-kind word, then the card's empty last line.
void printCardFoot(Printer& printer, std::string_view kind) {
  printAt(printer, callNumberColumn, kind);
  printer.endLine();
  printer.endLine();
}

void printTracing(Printer& printer, std::string_view number, std::string_view tracing) {
  printAt(printer, tracingColumn, number);
  printer.printText(tracing);
}

void printLcNumber(Printer& printer, std::string_view prefix, std::string_view lc) {
  printAt(printer, lcColumn, prefix);
  printer.printText(lc);
  printer.endLine();
}

// ---- the job -----------------------------------------------------------------------------

constexpr ScreenLine setUpScreen[] = {
    {3, 12, "Is filecard stock inserted in printer with top edge"},
    {4, 12, "of first card positioned at the top of the printhead"},
    {5, 30, "ribbon?"},
    {8, 18, "If everything's ready, press any key."},
};
constexpr ScreenLine testCardQuestion[] = {
    {3, 10, "Would you like to print a test card for alignment? (Y/N)"},
};
constexpr ScreenLine anotherTestQuestion[] = {
    {5, 20, "Adjust card alignment if necessary."},
    {7, 25, "Another test run? (Y/N)"},
};

// Each test card is a job of its own, so that an offset corrected after one is in force for the
// next.
const PrintJob testCardJob{moduleName, "test-card", PrintStock::Card, true};
const PrintJob cardJob{moduleName, "cards", PrintStock::Card};

void showCardMessage(Console& console, const char* message) {
  const ScreenLine screen[] = {{3, 25, message}};
  drawScreen(console, screen);
}

// Only an exact "N" or "n" skips the first test card; only an exact "Y" or "y" asks for
// another.
void runAlignmentTest(Bookslip& program) {
  Console& console = program.rt.console;
  drawScreen(console, testCardQuestion);
  if (isNo(console.askText())) return;
  do {
    program.rt.printer.beginJob(testCardJob);
    printTestCard(program.rt.printer);
    program.rt.printer.endJob();
    drawScreen(console, anotherTestQuestion);
  } while (isYes(console.askText()));
}

// The first card prints S1 as it is, the second S2 with a full stop, the third S3 as it is; a
// tracing after an empty one gets no card.
void printSubjectCards(Bookslip& program) {
  BookRecord& book = program.book;
  Printer& printer = program.rt.printer;
  showCardMessage(program.rt.console, "Now printing Subject card.");
  cutSubtitleForSubjectCards(book);
  printSubjectCard(printer, book, book.S1, false);
  if (book.S2.empty()) return;
  printSubjectCard(printer, book, book.S2, true);
  if (book.S3.empty()) return;
  printSubjectCard(printer, book, book.S3, false);
}

void printBookCards(Bookslip& program) {
  const BookRecord& book = program.book;
  Console& console = program.rt.console;
  Printer& printer = program.rt.printer;
  if (wantsSubjectCards(book)) printSubjectCards(program);
  showCardMessage(console, "Now printing Title card.");
  printTitleCard(printer, book);
  showCardMessage(console, "Now printing Author card.");
  printAuthorCard(printer, book);
  showCardMessage(console, "Now printing Shelf List card.");
  printShelfListCard(printer, book);
}

}  // namespace

void applyBiographyExchange(BookRecord& book) {
  if (book.CAT == "B") std::swap(book.AB, book.BS);
}

bool wantsSubjectCards(const BookRecord& book) {
  return !book.S1.empty() || takesCrossIndex(book.CAT);
}

void cutSubtitleForSubjectCards(BookRecord& book) {
  if (book.S.size() > subjectCardSubtitleLength) book.S.resize(subjectCardSubtitleLength);
}

void printCatalogueCards(Bookslip& program) {
  drawScreen(program.rt.console, setUpScreen);
  program.rt.console.waitForKey();
  runAlignmentTest(program);
  program.rt.printer.beginJob(cardJob);
  openCardFileForInput(program);
  while (!cardFileAtEnd(program)) {
    readCardRecord(program);
    applyBiographyExchange(program.book);
    printBookCards(program);
  }
  program.rt.printer.endJob();
  updateAccessionRegister(program);
}

// ---- the cards ---------------------------------------------------------------------------

// Laid out like a shelf-list card whose fields are all filled, each field's name in its place.
void printTestCard(Printer& printer) {
  printAt(printer, callNumberColumn, "J$,R$");
  printAt(printer, 20, "Top line of card");
  printAt(printer, shelfListColumn, "sl");
  printAt(printer, paperbackColumn, "PB$");
  printer.endLine();
  printAt(printer, callNumberColumn, "CAT$");
  printAt(printer, authorColumn, "AU$");
  printer.endLine();
  printAt(printer, callNumberColumn, "AB$");
  printTitleLine(printer, "T1$", false);
  printTitleLine(printer, "T2$", false);
  printTitleLine(printer, "S$", false);
  printAt(printer, authorColumn, "PUB$; DP$.");
  printer.endLine();
  printEmptyLines(printer, 6);
  printAt(printer, tracingColumn, "1. S1$");
  printer.endLine();
  printAt(printer, tracingColumn, "2. S2$");
  printer.endLine();
  printAt(printer, tracingColumn, "3. S3$");
  printLcNumber(printer, "LC - ", "LC$");
  printAt(printer, tracingColumn, "I.  Title");
  printAt(printer, accessionColumn, "AQ$");
  printer.endLine();
  printAt(printer, callNumberColumn, "card title");
  printAt(printer, 20, "Bottom line");
  printAt(printer, accessionColumn, "PR$");
  printer.endLine();
  printer.endLine();
}

void printSubjectCard(Printer& printer, const BookRecord& book, std::string_view heading,
                      bool fullStop) {
  printTopLine(printer, book, false);
  printTitleLine(printer, heading, fullStop);  // an empty heading leaves the tab's spaces
  printCategoryAndAuthor(printer, book);
  printCardBody(printer, book);
  printEmptyLines(printer, 9);
  printCardFoot(printer, "subject");
}

// The body's text is packed at its top; the lines of a missing second title or subtitle are
// made up after the publisher line, so the body always takes four lines.
void printCardBody(Printer& printer, const BookRecord& book) {
  const bool twoLineTitle = !book.T2.empty();
  printLettersAndTitle(printer, book, !twoLineTitle);
  if (twoLineTitle) printTitleLine(printer, book.T2, true);
  if (!book.S.empty()) printTitleLine(printer, book.S, true);
  printPublisherLine(printer, book);
  if (book.S.empty()) printer.endLine();
  if (!twoLineTitle) printer.endLine();
}

// The title is the heading; a two-line title repeats only its second line below the author and
// has no line with the author letters, so the card keeps 18 lines either way.
void printTitleCard(Printer& printer, const BookRecord& book) {
  const bool twoLineTitle = !book.T2.empty();
  printTopLine(printer, book, false);
  printTitleLine(printer, book.T1, !twoLineTitle);
  if (twoLineTitle) printTitleLine(printer, book.T2, true);
  printCategoryAndAuthor(printer, book);
  if (twoLineTitle) {
    printTitleLine(printer, book.T2, true);
  } else {
    printLettersAndTitle(printer, book, true);
  }
  if (!book.S.empty()) printTitleLine(printer, book.S, true);
  printPublisherLine(printer, book);
  if (!twoLineTitle) printer.endLine();
  if (book.S.empty()) printer.endLine();
  printEmptyLines(printer, 9);
  printCardFoot(printer, "title");
}

void printAuthorCard(Printer& printer, const BookRecord& book) {
  printTopLine(printer, book, false);
  printCategoryAndAuthor(printer, book);
  printCardBody(printer, book);
  printEmptyLines(printer, 10);
  printCardFoot(printer, "author");
}

void printShelfListCard(Printer& printer, const BookRecord& book) {
  printTopLine(printer, book, true);
  printCategoryAndAuthor(printer, book);
  printCardBody(printer, book);
  printEmptyLines(printer, 6);
  printTracings(printer, book);
  printAt(printer, tracingColumn, "I.  Title");
  printAt(printer, accessionColumn, book.AQ);
  printer.endLine();
  printAt(printer, accessionColumn, book.PR);
  printer.endLine();
  printer.endLine();
}

// The tracings that follow each other from the first; the LC number on the third line, its
// prefix without a space before the hyphen for none or one tracing, with it for two or three.
void printTracings(Printer& printer, const BookRecord& book) {
  const int count = book.S1.empty() ? 0 : book.S2.empty() ? 1 : book.S3.empty() ? 2 : 3;
  if (count >= 1) printTracing(printer, "1. ", book.S1);
  printer.endLine();
  if (count >= 2) printTracing(printer, "2. ", book.S2);
  printer.endLine();
  if (count == 3) printTracing(printer, "3. ", book.S3);
  printLcNumber(printer, count < 2 ? "LC- " : "LC - ", book.LC);
}

}  // namespace shelfmark::bookslip
