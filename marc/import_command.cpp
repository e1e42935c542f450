// Nothing is written until every file has been read whole and every record mapped, so that bad
// input or a refused record leaves the card file as it was.

#include "marc/import_command.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "common/exit_status.h"
#include "marc/card_text.h"
#include "marc/import_card_file.h"
#include "marc/import_mapping.h"
#include "marc/import_options.h"
#include "marc/marc_input.h"

namespace shelfmark::marc {

namespace {

struct ImportedRecord {
  std::string file;
  ReadRecord read;
  ImportedBook imported;
};

// The file's bytes; false when it cannot be read.
bool fileBytes(const std::string& path, std::string& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return static_cast<bool>(in) || in.eof();
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

void reportRecord(std::ostream& out, const ImportedRecord& record) {
  out << record.file << " record " << record.read.number << ": ";
  const ImportedBook& imported = record.imported;
  if (!imported.refused.empty()) {
    out << "refused: " << imported.refused << "\n";
  } else {
    const bookslip::BookRecord& book = imported.book;
    out << "taken: " << utf8Text(book.CAT) << "  " << utf8Text(book.T1)
        << (book.T2.empty() ? "" : " " + utf8Text(book.T2))
        << (book.AU.empty() ? "" : " / " + utf8Text(book.AU)) << "\n";
  }
  if (record.read.mislabelled) {
    out << "  read as MARC-8: its leader/09 says UTF-8, its bytes are not\n";
  }
  if (!imported.changes.empty()) out << "  changed: " << joined(imported.changes) << "\n";
}

std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

int writeBatch(MarcRun& run, const ImportOptions& options,
               const std::vector<bookslip::BookRecord>& books) {
  try {
    const WrittenBatch written =
        writeCardBatch(run.files, options.drive, books, options.append, run.processId);
    run.out << (options.append ? "Added " : "Wrote ") << counted(books.size(), "book", "books")
            << (options.append ? " to " : " as the batch in ") << written.cardFile << " ("
            << std::filesystem::absolute(written.hostPath).lexically_normal().string() << ")\n";
    if (written.keptLine) run.out << *written.keptLine << "\n";
    return exitNormal;
  } catch (const RunFailure& failure) {
    run.err << "shelfmark-marc import: " << failure.message();
    if (failure.file())
      run.err << ": " << failure.file()->name << " (" << failure.file()->hostPath << ")";
    run.err << "; the card file is as it was\n";
    return exitFailure;
  }
}

}  // namespace

int importCommand(MarcRun& run) {
  const ParsedImport parsed = parseImportOptions(run.args);
  if (!parsed.options) {
    run.err << "shelfmark-marc import: " << parsed.problem
            << "\nUsage: shelfmark-marc import FILE... [--to A:] [--append] [--category CODE]\n"
               "         [--acquired CODE] [--price N] [--reference] [--skip-refused]\n";
    return exitUsage;
  }
  const ImportOptions& options = *parsed.options;
  std::vector<ImportedRecord> records;
  for (const std::string& file : options.files) {
    std::string bytes;
    if (!fileBytes(file, bytes)) {
      run.err << "shelfmark-marc import: " << file
              << ": cannot be read (no such file, or not a plain file); nothing written\n";
      return exitFailure;
    }
    try {
      for (ReadRecord& read : readMarcRecords(file, bytes)) {
        ImportedBook imported = importBook(read.record, options);
        records.push_back({file, std::move(read), std::move(imported)});
      }
    } catch (const MarcInputError& error) {
      run.err << "shelfmark-marc import: " << error.what() << "; nothing written\n";
      return exitFailure;
    }
  }
  std::vector<bookslip::BookRecord> books;
  for (const ImportedRecord& record : records) {
    reportRecord(run.out, record);
    if (record.imported.refused.empty()) books.push_back(record.imported.book);
  }
  const std::size_t refused = records.size() - books.size();
  run.out << counted(records.size(), "record", "records") << ": " << books.size() << " taken, "
          << refused << " refused\n";
  if (books.empty() || (refused > 0 && !options.skipRefused)) {
    run.out << "Nothing written"
            << (books.empty() ? ": no record could be taken\n"
                              : ": --skip-refused writes the others without them\n");
    return exitFailure;
  }
  return writeBatch(run, options, books);
}

}  // namespace shelfmark::marc
