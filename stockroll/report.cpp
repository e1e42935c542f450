// The printed report: each section's title, column header and two-line entries, broken onto
// further pages by the line counter, its count line and page eject; then the summary sheet.

#include <numeric>
#include <string>

#include "common/console/screen_table.h"
#include "common/files/record_file.h"
#include "common/print/print_at.h"
#include "stockroll/sections.h"
#include "stockroll/stockroll.h"

namespace shelfmark::stockroll {
namespace {

// The report columns.
constexpr int codeColumn = 5;
constexpr int authorColumn = 13;
constexpr int titleLineColumn = 14;  // the entry's second line: T1, separator, T2
constexpr int publisherColumn = 39;
constexpr int yearHeadingColumn = 61;
constexpr int yearColumn = 60;  // the year stands one column left of its heading "Pub."
constexpr int sourceColumn = 66;
constexpr int costColumn = 74;
constexpr int countColumn = 15;

// The summary sheet's columns.
constexpr int summaryTitleColumn = 33;
constexpr int periodColumn = 20;
constexpr int totalsColumn = 32;

constexpr std::size_t authorWidth = 25;
constexpr std::size_t publisherWidth = 20;

// The line counter counts two lines per entry below a header block of twelve; at 60 the page
// is full, so a page takes 24 entries.
constexpr float headerLines = 12;
constexpr float entryLines = 2;
constexpr float fullPage = 60;

const char* const rule =
    "-------------------------------------------------------------------------";

void showMessage(Console& console, const ScreenLine& message) {
  const ScreenLine lines[] = {message};
  drawScreen(console, lines);
}

void printColumnHeader(Stockroll& program) {
  Printer& printer = program.rt.printer;
  printAt(printer, codeColumn, "Code");
  printAt(printer, authorColumn, "Author & Title");
  printAt(printer, publisherColumn, "Publisher");
  printAt(printer, yearHeadingColumn, "Pub.");
  printAt(printer, sourceColumn, "Source");
  printAt(printer, costColumn, "Cost");
  printer.endLine();
  printLineAt(printer, codeColumn, rule);
  printer.endLine();
  program.lineCounter = headerLines;
}

void printEntry(Printer& printer, const CategorySection& section, const AccessionRecord& r) {
  printAt(printer, codeColumn, r.CAT);
  printAt(printer, authorColumn, r.AU);
  printAt(printer, publisherColumn, r.PUB);
  printAt(printer, yearColumn, r.DP);
  printAt(printer, sourceColumn, r.AQ);
  printAt(printer, costColumn, r.PR);
  printer.endLine();
  printAt(printer, titleLineColumn, r.T1);
  printer.printText(section.titleSeparator);  // even when T2 is empty
  printer.printText(r.T2);
  printer.endLine();
}

// Long authors and publishers are cut for the page only; the work file keeps them whole.
void shortenForPrinting(const CategorySection& section, AccessionRecord& r) {
  if (r.AU.size() > authorWidth) r.AU.resize(authorWidth);
  if (section.publisherShortened && r.PUB.size() > publisherWidth) r.PUB.resize(publisherWidth);
}

void startNextPage(Stockroll& program, const CategorySection& section) {
  Printer& printer = program.rt.printer;
  if (section.pageEjectOnOverflow) {
    printer.ejectPage();
    printLineAt(printer, section.continuationColumn, section.continuationTitle);
  }
  printColumnHeader(program);
}

void printCountLine(Printer& printer, const CategorySection& section, float count) {
  printer.endLine();
  printer.tab(countColumn);
  printer.printNumber(count);
  printer.printText(section.countText);
  printer.endLine();
}

const char* workFileName(WorkFile file) {
  return file == WorkFile::Dewey ? deweyFileName : authorFileName;
}

FieldOrder fieldOrder(WorkFile file) {
  return file == WorkFile::Dewey ? FieldOrder::Dewey : FieldOrder::Register;
}

}  // namespace

void runSection(Stockroll& program, const CategorySection& section) {
  Printer& printer = program.rt.printer;
  RecordFiles& files = program.rt.files;
  float& count = program.counts[sectionNumber(section) - 1];
  showMessage(program.rt.console, section.startMessage);
  count = 0;
  printLineAt(printer, section.titleColumn, section.title);
  printEmptyLines(printer, 2);
  printColumnHeader(program);
  files.openRecordFile("I", readChannel, workFileName(section.workFile));
  while (!files.atEnd(readChannel)) {
    if (!readAccessionRecordFor(program, fieldOrder(section.workFile), section.test)) continue;
    shortenForPrinting(section, program.record);
    printEntry(printer, section, program.record);
    count += 1;
    program.lineCounter += entryLines;
    if (program.lineCounter >= fullPage) startNextPage(program, section);
  }
  files.closeAll();
  printCountLine(printer, section, count);
  printer.ejectPage();
  if (section.finishMessage.text) showMessage(program.rt.console, section.finishMessage);
}

void printSummarySheet(Stockroll& program, const std::string& beginDate,
                       const std::string& endDate) {
  Printer& printer = program.rt.printer;
  // The books are the items of sections 1 to 13; the cassettes of section 14 are counted apart.
  const float books =
      std::accumulate(program.counts.begin(), program.counts.begin() + (videoSection - 1), 0.0f);
  printEmptyLines(printer, 3);
  printLineAt(printer, summaryTitleColumn, "ACCESSION DATA ");
  printer.endLine();
  printAt(printer, periodColumn, "From ");
  printer.printText(beginDate);
  printer.printText(" to ");
  printer.printText(endDate);
  printer.endLine();
  printer.endLine();
  printAt(printer, totalsColumn, "Total books = ");
  printer.printNumber(books);
  printer.endLine();
  printAt(printer, totalsColumn, "Total VHS cassettes = ");
  printer.printNumber(program.counts[videoSection - 1]);
  printer.endLine();
  printer.ejectPage();
}

}  // namespace shelfmark::stockroll
