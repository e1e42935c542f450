// The books are read a record at a time with the programs' own record reading, under the
// shared lock the programs take to read a file, and written as they are read: a register of
// any length is exported in the same memory.

#include "marc/export_books.h"

#include <array>
#include <ostream>
#include <vector>

#include "bookslip/book_files.h"
#include "bookslip/entry.h"
#include "common/exit_status.h"
#include "common/records/accession_record.h"
#include "marc/book_writers.h"
#include "marc/export_file.h"
#include "marc/export_options.h"

namespace shelfmark::marc {

using bookslip::BookRecord;

namespace {

constexpr int inputChannel = 1;
constexpr std::size_t cardFieldCount = 18;

// What the register keeps of a book, with the author letters its author gives, as the entry
// made them; the fields the register does not keep stay empty.
void takeRegisterBook(AccessionRecord& record, BookRecord& book) {
  book = BookRecord{};
  book.AU = record.AU;
  book.CAT = record.CAT;
  book.R = record.R;
  book.J = record.J;
  book.T1 = record.T1;
  book.T2 = record.T2;
  book.PUB = record.PUB;
  book.DP = record.DP;
  book.AQ = record.AQ;
  book.PR = record.PR;
  book.AB = bookslip::authorLetters(book.AU);
}

// A control number that the same book of the same file keeps from export to export: the file
// (R the register, C the card file) and the book's place in it. The register is only ever
// appended to, so a book's place there is its own for good.
void controlNumberOf(BookFile file, std::size_t place, std::string& number) {
  std::string digits = std::to_string(place);
  number = file == BookFile::accessionRegister ? "SMR" : "SMC";
  if (digits.size() < 7) number.append(7 - digits.size(), '0');
  number += digits;
}

std::size_t exportBooks(MarcRun& run, const ExportOptions& options, ExportFile& out) {
  const std::unique_ptr<BookWriter> writer = bookWriter(options.format, options.settings);
  const bool fromRegister = options.file == BookFile::accessionRegister;
  const std::vector<ItemKind> kinds(fromRegister ? accessionFieldCount : cardFieldCount,
                                    ItemKind::Text);
  std::vector<Value> fields;
  AccessionRecord record;
  BookRecord book;
  std::string controlNumber;
  std::size_t count = 0;
  writer->begin(out);
  while (!run.files.atEnd(inputChannel)) {
    run.files.readFields(inputChannel, kinds, fields);
    if (fromRegister) {
      takeAccessionFields(fields, record);
      takeRegisterBook(record, book);
    } else {
      bookslip::takeCardFields(fields, book);
    }
    controlNumberOf(options.file, ++count, controlNumber);
    writer->write(book, controlNumber, out);
  }
  writer->end(out);
  return count;
}

const char* formatName(ExportFormat format) {
  switch (format) {
    case ExportFormat::iso2709:
      return "MARC 21 (ISO 2709)";
    case ExportFormat::marcxml:
      return "MARC 21 (MARCXML)";
    case ExportFormat::csv:
      break;
  }
  return "CSV";
}

void reportFailure(MarcRun& run, const RunFailure& failure) {
  run.err << "shelfmark-marc export books: ";
  if (failure.file()) run.err << failure.file()->name << " (" << failure.file()->hostPath << "): ";
  run.err << failure.message() << "; nothing written\n";
}

}  // namespace

int exportBooksCommand(MarcRun& run) {
  const ParsedExport parsed = parseExportOptions(run.args);
  if (!parsed.options) {
    run.err << "shelfmark-marc export books: " << parsed.problem
            << "\nUsage: shelfmark-marc export books A:ACCESS.DAT|A:CARDFILE.DAT\n"
               "         [--format marc|marcxml|csv] [--holdings 852|952] [--library CODE] -o "
               "OUT\n";
    return exitUsage;
  }
  const ExportOptions& options = *parsed.options;
  try {
    run.files.openRecordFile("I", inputChannel, options.input);
    ExportFile out(run.files.fileSystem(), options.output, run.processId);
    const std::size_t count = exportBooks(run, options, out);
    out.finish();
    run.files.closeAll();
    run.out << "Wrote " << count << (count == 1 ? " book" : " books") << " of " << options.input
            << " to " << options.output << " as " << formatName(options.format)
            << (options.format == ExportFormat::csv
                    ? ""
                    : (options.settings.holdings == Holdings::marc852 ? " with 852 holdings"
                                                                      : " with 952 holdings"))
            << "\n";
    return exitNormal;
  } catch (const RunFailure& failure) {
    run.files.closeAll();
    reportFailure(run, failure);
    return exitFailure;
  }
}

}  // namespace shelfmark::marc
