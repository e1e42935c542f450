/*
 * Supplies the scenario tests with book records, card files on drive A: and ways to run the two
 * print jobs. A book becomes one quoted record line, and the lines are written as the whole card
 * file. Keys are queued on the terminal before a job starts, since the job runs to its end inside
 * the call. Meanwhile the device samples the screen at each send.
 */
#include "print_job_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/testing/memory_printer.h"

namespace shelfmark::testing {

using bookslip::BookRecord;

void ScreenWatchingDevice::send(std::string_view bytes) {
  MemoryPrinterDevice::send(bytes);
  std::string row = console_.screen().rowText(3);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  // Only the latest entry is compared, so a message that comes back after another one is listed
  // again.
  if (messages.empty() || messages.back() != row) messages.push_back(row);
}

std::string cardRecordLine(const BookRecord& b) {
  const std::string* fields[] = {&b.J,  &b.R,  &b.PB, &b.T1, &b.T2,  &b.S,  &b.AU, &b.AB, &b.CAT,
                                 &b.BS, &b.S1, &b.S2, &b.S3, &b.PUB, &b.DP, &b.AQ, &b.PR, &b.LC};
  std::string line;
  for (const std::string* field : fields) {
    // The quotes make the line non-empty even after an empty first field: an empty J and R "LP"
    // give "","LP".
    if (!line.empty()) line += ',';
    line += '"' + *field + '"';
  }
  return line + "\r\n";
}

void PrintJobTest::writeCardFile(std::initializer_list<BookRecord> books) {
  std::string bytes;
  for (const BookRecord& book : books) bytes += cardRecordLine(book);
  writeOnA(cardFile, bytes);
}

void PrintJobTest::writeOnA(std::string_view name, const std::string& bytes) {
  // Binary mode keeps each "\r\n" and any control byte as given; an earlier file of that name is
  // replaced.
  std::ofstream out(drives.onA(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string PrintJobTest::readOnA(std::string_view name) const {
  std::ifstream in(drives.onA(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool PrintJobTest::existsOnA(std::string_view name) const {
  return std::filesystem::exists(drives.onA(name));
}

void PrintJobTest::runCards(std::string_view keys) {
  terminal.type(keys);
  bookslip::printCatalogueCards(program);
}

void PrintJobTest::runLabels(std::string_view keys) {
  terminal.type(keys);
  bookslip::printSpineLabels(program);
}

int PrintJobTest::runCardsToEnd(std::string_view keys, std::string* message) {
  terminal.type(keys);
  return runProgram(
      bookslip::moduleName, runtime, [this] { bookslip::printCatalogueCards(program); }, message);
}

int PrintJobTest::runLabelsToEnd(std::string_view keys, std::string* message) {
  terminal.type(keys);
  return runProgram(
      bookslip::moduleName, runtime, [this] { bookslip::printSpineLabels(program); }, message);
}

BookRecord deweyBook() {
  BookRecord book;
  book.T1 = "Battle Cry of Freedom";
  book.S = "The Civil War Era";
  book.AU = "McPherson, James";
  book.AB = "MCP";
  book.CAT = "973.7";
  book.S1 = "United States -- History";
  book.PUB = "Oxford University Press";
  book.DP = "1988";
  book.AQ = "G-9/85";
  book.PR = "35.00";
  book.LC = "87-11045";
  return book;
}

BookRecord fictionBook() {
  BookRecord book;
  book.R = "LP";
  book.PB = "pb";
  book.T1 = "The Shipping News";
  book.AU = "Proulx, E. Annie";
  book.AB = "PRO";
  book.CAT = "F";
  book.PUB = "Scribner";
  book.DP = "1993";
  book.AQ = "G-10/85";
  book.PR = "22.00";
  return book;
}

BookRecord biographyBook() {
  BookRecord book;
  book.J = "J";
  book.T1 = "Lincoln";
  book.S = "A Photobiography";
  book.AU = "Freedman, Russell";
  book.AB = "FRE";
  book.CAT = "B";
  book.BS = "LIN";
  book.PUB = "Clarion Books";
  book.DP = "1987";
  book.AQ = "G-11/85";
  book.PR = "15.95";
  book.LC = "87-703";
  return book;
}

// The book is taken by value, so the caller's record stays as it was. A lambda passed here cannot
// capture, as `change` is a plain function pointer.
BookRecord with(BookRecord book, void (*change)(BookRecord&)) {
  change(book);
  return book;
}

}  // namespace shelfmark::testing
