// The books are written under the card file's temporary name as each record is read and mapped,
// so that a file of any size is imported in the same memory; the card file takes the new batch
// only when every file has been read whole and no record was refused, so that bad input or a
// refused record leaves it as it was. The summary waits in a temporary file of its own meanwhile:
// bad input is told alone.

#include "marc/import_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "common/exit_status.h"
#include "common/screen/cp437.h"
#include "marc/card_text.h"
#include "marc/import_card_file.h"
#include "marc/import_mapping.h"
#include "marc/import_options.h"
#include "marc/marc_input.h"

namespace shelfmark::marc {

namespace {

// The summary's lines until the import knows whether they are told, in an unnamed temporary file
// (in memory when none can be made): one line or three a record, for any number of records.
class SummarySpool {
 public:
  SummarySpool() : file_(std::tmpfile(), &std::fclose) {}

  void add(const std::string& text) {
    if (file_ && std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size()) return;
    held_ += text;
  }
  void tell(std::ostream& out) {
    if (file_) {
      std::rewind(file_.get());
      char piece[64 * 1024];
      for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file_.get())) > 0;)
        out.write(piece, static_cast<std::streamsize>(got));
    }
    out << held_;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::string held_;
};

struct ImportCounts {
  std::size_t records = 0, taken = 0;
};

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::string recordReport(const std::string& file, const ReadRecord& read,
                         const ImportedBook& imported) {
  std::string out = file + " record " + std::to_string(read.number) + ": ";
  if (!imported.refused.empty()) {
    out += "refused: " + imported.refused + "\n";
  } else {
    const bookslip::BookRecord& book = imported.book;
    out += "taken: " + utf8FromCp437(book.CAT) + "  " + utf8FromCp437(book.T1);
    if (!book.T2.empty()) out += " " + utf8FromCp437(book.T2);
    if (!book.AU.empty()) out += " / " + utf8FromCp437(book.AU);
    out += "\n";
  }
  if (read.mislabelled) out += "  read as MARC-8: its leader/09 says UTF-8, its bytes are not\n";
  if (!imported.changes.empty()) out += "  changed: " + joined(imported.changes) + "\n";
  return out;
}

std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The file's records each mapped, told in the summary and written to the batch when taken;
// false when the file cannot be read.
bool importFile(const std::string& file, const ImportOptions& options, CardBatchWriter& batch,
                SummarySpool& summary, ImportCounts& counts) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  readMarcFile(file, in, [&](ReadRecord& read) {
    const ImportedBook imported = importBook(read.record, options);
    summary.add(recordReport(file, read, imported));
    ++counts.records;
    if (!imported.refused.empty()) return;
    ++counts.taken;
    batch.add(imported.book);
  });
  return !in.bad();
}

void tellWritten(MarcRun& run, const ImportOptions& options, std::size_t books,
                 const WrittenBatch& written) {
  run.out << (options.append ? "Added " : "Wrote ") << counted(books, "book", "books")
          << (options.append ? " to " : " as the batch in ") << written.cardFile << " ("
          << std::filesystem::absolute(written.hostPath).lexically_normal().string() << ")\n";
  if (written.keptLine) run.out << *written.keptLine << "\n";
}

void tellFailure(MarcRun& run, const RunFailure& failure) {
  run.err << "shelfmark-marc import: " << failure.message();
  if (failure.file())
    run.err << ": " << failure.file()->name << " (" << failure.file()->hostPath << ")";
  run.err << "; the card file is as it was\n";
}

// Every file imported into `batch`: the exit status, the summary told unless the input was bad.
int importFiles(MarcRun& run, const ImportOptions& options, CardBatchWriter& batch) {
  SummarySpool summary;
  ImportCounts counts;
  for (const std::string& file : options.files) {
    try {
      if (!importFile(file, options, batch, summary, counts)) {
        run.err << "shelfmark-marc import: " << file
                << ": cannot be read (no such file, or not a plain file); nothing written\n";
        return exitFailure;
      }
    } catch (const MarcInputError& error) {
      run.err << "shelfmark-marc import: " << error.what() << "; nothing written\n";
      return exitFailure;
    }
  }
  summary.tell(run.out);
  const std::size_t refused = counts.records - counts.taken;
  run.out << counted(counts.records, "record", "records") << ": " << counts.taken << " taken, "
          << refused << " refused\n";
  if (counts.taken == 0 || (refused > 0 && !options.skipRefused)) {
    run.out << "Nothing written"
            << (counts.taken == 0 ? ": no record could be taken\n"
                                  : ": --skip-refused writes the others without them\n");
    return exitFailure;
  }
  tellWritten(run, options, counts.taken, batch.commit());
  return exitNormal;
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
  try {
    CardBatchWriter batch(run.files, options.drive, options.append, run.processId);
    return importFiles(run, options, batch);
  } catch (const RunFailure& failure) {
    tellFailure(run, failure);
    return exitFailure;
  }
}

}  // namespace shelfmark::marc
