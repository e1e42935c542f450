#pragma once
// The words of `shelfmark-marc export books`: the file read, the form written and where.

#include <optional>
#include <string>
#include <vector>

#include "marc/book_marc.h"

namespace shelfmark::marc {

enum class ExportFormat { iso2709, marcxml, csv };

// Which of BOOKSLIP's two files of books is read: they differ in the fields they hold.
enum class BookFile { accessionRegister, cardFile };

struct ExportOptions {
  std::string input;  // the file as named, "A:ACCESS.DAT"
  BookFile file = BookFile::accessionRegister;
  ExportFormat format = ExportFormat::iso2709;  // --format marc|marcxml|csv
  ExportSettings settings;                      // --holdings 852|952, --library CODE
  std::string output;                           // -o: a host path
};

// The options, or the line that says what is wrong with them (a usage error).
struct ParsedExport {
  std::optional<ExportOptions> options;
  std::string problem;
};

ParsedExport parseExportOptions(const std::vector<std::string>& words);

}  // namespace shelfmark::marc
