// The patron file is read as READSLIP reads it, record by record under its shared lock, so that
// an export of a large file needs little memory and READREG may not change it meanwhile.

#include "marc/export_patrons.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "common/exit_status.h"
#include "common/records/patron_record.h"
#include "marc/csv_writer.h"
#include "marc/export_file.h"
#include "marc/patron_row.h"

namespace shelfmark::marc {

namespace {

constexpr const char* usage =
    "Usage: shelfmark-marc export patrons PATRON.DAT -o OUT.csv [--library CODE] "
    "[--category CODE]\n";

constexpr int patronChannel = 1;

struct PatronExport {
  std::string patronFile;  // as the programs name it: "A:PATRON.DAT"; no drive is C:
  std::string output;      // a host path
  PatronCodes codes;
};

struct ParsedPatronExport {
  std::optional<PatronExport> options;
  std::string problem;
};

// Gathers the words into options or stops at the first problem; the two required ones are checked
// at the end, since the order is free.
ParsedPatronExport parsed(const std::vector<std::string>& words) {
  PatronExport options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Points at the place the option's value goes, or is null for a word that takes none, so one
    // branch below stores all three.
    std::string* value = word == "-o"           ? &options.output
                         : word == "--library"  ? &options.codes.branchCode
                         : word == "--category" ? &options.codes.categoryCode
                                                : nullptr;
    if (value != nullptr) {
      // An empty value counts as missing, so an option that was given never leaves its field
      // empty.
      if (i + 1 == words.size() || words[i + 1].empty())
        return {std::nullopt, word + " needs a value"};
      *value = words[++i];
    } else if (word.size() > 1 && word.front() == '-') {
      return {std::nullopt, "'" + word + "' is not an option of export patrons"};
    } else if (!options.patronFile.empty()) {
      return {std::nullopt, "export patrons reads one patron file"};
    } else {
      // A lone "-" is too short to count as an option and lands here as a file name.
      options.patronFile = word;
    }
  }
  if (options.patronFile.empty()) return {std::nullopt, "export patrons needs a patron file"};
  if (options.output.empty()) return {std::nullopt, "export patrons needs -o OUT.csv"};
  return {options, ""};
}

std::string csvRow(const std::vector<std::string>& fields) {
  std::ostringstream row;
  writeCsvRow(row, fields);
  return row.str();
}

// Every patron as a row on `output`, the warnings on `err`; the number of patrons.
std::size_t exportPatrons(MarcRun& run, const PatronExport& options, ExportFile& output) {
  const std::vector<std::string> header(patronColumns().begin(), patronColumns().end());
  // The header goes out before the patron file is opened, so an empty file still gives a CSV with
  // its column names.
  output.write(csvRow(header));
  RecordFiles& files = run.files;
  files.openRecordFile("I", patronChannel, options.patronFile);
  std::size_t line = 0;
  while (!files.atEnd(patronChannel)) {
    const PatronRow row = patronRow(readPatronRecord(files, patronChannel), options.codes);
    ++line;
    // A warning does not hold the patron back: the row is written all the same, and counted.
    for (const std::string& warning : row.warnings)
      run.err << "shelfmark-marc export patrons: " << options.patronFile << " line " << line << ": "
              << warning << "\n";
    output.write(csvRow(row.fields));
  }
  files.closeChannel(patronChannel);
  return line;
}

// Makes the path absolute from the current folder and resolves "." and ".." by text alone, so the
// file need not exist, as after a failed export.
std::string wholePath(const std::string& path) {
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

int exportPatronsCommand(MarcRun& run) {
  const ParsedPatronExport parsedWords = parsed(run.args);
  if (!parsedWords.options) {
    run.err << "shelfmark-marc export patrons: " << parsedWords.problem << "\n" << usage;
    return exitUsage;
  }
  const PatronExport& options = *parsedWords.options;
  try {
    // Declared inside the try so that on a failure its destructor has removed the temporary file
    // before the handler reports that nothing was written.
    ExportFile output(run.files.fileSystem(), options.output, run.processId);
    const std::size_t patrons = exportPatrons(run, options, output);
    // Only this gives the output its name, so the count is reported after it; a failure in here
    // still reaches the handler below.
    output.finish();
    run.out << "Wrote " << patrons << (patrons == 1 ? " patron" : " patrons") << " of "
            << options.patronFile << " to " << wholePath(options.output) << "\n";
    return exitNormal;
  } catch (const RunFailure& failure) {
    run.err << "shelfmark-marc export patrons: " << failure.message();
    if (failure.file())
      run.err << ": " << failure.file()->name << " (" << wholePath(failure.file()->hostPath) << ")";
    run.err << "; nothing written\n";
    // A failure part way through skips closeChannel in exportPatrons, so the patron file may still
    // be open here.
    run.files.closeAll();
    return exitFailure;
  }
}

}  // namespace shelfmark::marc
