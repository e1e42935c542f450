#pragma once
// The words of `shelfmark-marc import`: the MARC files and what the batch is given beside them.

#include <optional>
#include <string>
#include <vector>

namespace shelfmark::marc {

struct ImportOptions {
  std::vector<std::string> files;  // as named on the command line
  char drive = 'A';                // --to: the drive whose CARDFILE.DAT takes the batch
  bool append = false;             // --append: added to the batch there instead of replacing it
  std::string category;            // --category: for a record without a Dewey number (082)
  std::string acquired;            // --acquired: every book's acquisition code date
  std::string price;               // --price: the price of a book whose record names none
  bool reference = false;          // --reference: every book for the reference shelf
  bool skipRefused = false;        // --skip-refused: the others written all the same
};

// The options, or the line that says what is wrong with them (a usage error).
struct ParsedImport {
  std::optional<ImportOptions> options;
  std::string problem;
};

ParsedImport parseImportOptions(const std::vector<std::string>& words);

}  // namespace shelfmark::marc
