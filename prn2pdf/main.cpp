// prn2pdf: a printer file of an earlier run (the bytes the programs sent to the printer) turned
// into the PDF that the PDF destination would have written for it.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/host_file_system.h"
#include "common/host/pdf/pdf_job_writer.h"
#include "common/paper/pdf_settings.h"
#include "common/paper/stationery.h"
#include "common/run_failure.h"

namespace {

using namespace shelfmark;

// Set apart from the 1 that convert returns when a file cannot be read or written.
constexpr int exitUsage = 2;
constexpr std::size_t chunkSize = 1 << 16;

constexpr const char* usage =
    "Usage: prn2pdf --stock card|label|fanfold [--offset LEFT,TOP] [--label-width MM]\n"
    "               [--sheet NAME[:START]] FILE.prn OUT.pdf\n"
    "       prn2pdf --help | --version\n"
    "\n"
    "Turns a printer file (the bytes Shelfmark's programs sent to a file, such as\n"
    "$SHELFMARK_HOME/printer.prn with SHELFMARK_PRINTER=file:) into a PDF at true size, every\n"
    "character where the line printer would have put it: 10 characters per inch, 6 lines per\n"
    "inch, code page 437 text.\n"
    "\n"
    "  --stock card      3 x 5 inch filecards of 18 lines (catalogue and patron cards)\n"
    "  --stock label     label rows 1 inch high, 6 lines each (spine and pocket labels)\n"
    "  --stock fanfold   8.5 x 11 inch pages of 66 lines, a form feed ends one (reports, lists)\n"
    "  --offset LEFT,TOP moves every character by LEFT mm to the right and TOP mm down\n"
    "                    (negative: left and up), to correct a printer's own margins\n"
    "  --label-width MM  the width of a label row's page, default 203.2 (8 inches)\n"
    "  --sheet NAME[:START]  several cards or label rows on one sheet, from place START of the\n"
    "                    first (a half-used sheet): letter-cards, a4-cards (three cards),\n"
    "                    letter-labels (ten rows), a4-labels (eleven rows)\n"
    "\n"
    "A printer file holds every run that printed to it, one after the other; cut out the part\n"
    "you need first, or give the whole and print the pages you want.\n"
    "Print the PDF at actual size (lp -o print-scaling=none, or \"Actual size\" in the print\n"
    "dialogue), never \"Fit to page\", so that the characters land on the cards and labels.\n";

// What readOptions fills in and convert uses. The stock is optional so that a missing --stock can
// be told from a given one; convert dereferences it unchecked, so it may run only after
// readOptions has returned no error.
struct Options {
  std::optional<PrintStock> stock;
  paper::PdfSettings settings;
  std::string input;
  std::string output;
};

std::optional<PrintStock> stockNamed(std::string_view name) {
  if (name == "card") return PrintStock::Card;
  if (name == "label") return PrintStock::Label;
  if (name == "fanfold") return PrintStock::Fanfold;
  return {};
}

int usageError(const std::string& complaint) {
  std::cerr << "prn2pdf: " << complaint << "\n\n" << usage;
  return exitUsage;
}

// What is wrong with a --sheet value that the stock's settings do not take.
std::string sheetComplaint(const std::string& sheet, PrintStock stock) {
  // Without a colon, find gives npos and substr keeps the whole value, so name is then as long as
  // sheet.
  const std::string_view name = std::string_view(sheet).substr(0, sheet.find(':'));
  const paper::SheetLayout* layout = paper::findSheetLayout(name);
  // START is blamed only when the name fits this stock and something follows it:
  // "letter-labels:11" with label stock is told 1 to 10, while the same value with card stock is
  // told it is no sheet of that stock.
  if (layout != nullptr && layout->stock == stock && name.size() < sheet.size()) {
    return "--sheet '" + sheet + "': START is a place from 1 to " + std::to_string(layout->count) +
           " of that sheet";
  }
  return "--sheet '" + sheet + "' is no sheet of that stock";
}

// The options' values; an error text for a command line it cannot take.
std::optional<std::string> readOptions(int argc, char** argv, Options& options) {
  std::vector<std::string_view> files;
  // Held back until all words are read, because the setting it goes to depends on the stock, and
  // --stock may come after --sheet.
  std::string sheet;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // An option that is the last word matches none of the value branches and falls to the "--"
    // test, whose message therefore covers a lacking value too.
    const bool hasValue = i + 1 < argc;
    if (word == "--stock" && hasValue) {
      options.stock = stockNamed(argv[++i]);
      if (!options.stock) return "--stock takes card, label or fanfold";
    } else if (word == "--offset" && hasValue) {
      // The increment takes the next word as the value whatever it looks like, so an offset such
      // as -1,2 is not mistaken for a file.
      if (!paper::applySetting(options.settings, "offset", argv[++i])) {
        return "--offset takes LEFT,TOP in millimetres, such as 2.5,-1";
      }
    } else if (word == "--label-width" && hasValue) {
      if (!paper::applySetting(options.settings, "label-width", argv[++i])) {
        return "--label-width takes millimetres, from 10 to 1000";
      }
    } else if (word == "--sheet" && hasValue) {
      sheet = argv[++i];
    } else if (word.starts_with("--")) {
      return "'" + std::string(word) + "' is not an option it knows, or lacks its value";
    } else {
      files.push_back(word);
    }
  }
  if (!options.stock) return "--stock is needed";
  if (files.size() != 2) return "takes one printer file and one PDF file";
  options.input = files[0];
  options.output = files[1];
  if (!sheet.empty()) {
    const bool cards = *options.stock == PrintStock::Card;
    // Fanfold has no sheet setting to choose, so the test stops there and applySetting is not
    // called.
    if (*options.stock == PrintStock::Fanfold ||
        !paper::applySetting(options.settings, cards ? "card-sheet" : "label-sheet", sheet)) {
      return sheetComplaint(sheet, *options.stock);
    }
  }
  // Looked at last, when the sheet too is in place, since settings good one by one may still
  // clash.
  if (const auto conflict = paper::settingsConflict(options.settings)) {
    return "the settings do not go together: " + *conflict;
  }
  return {};
}

int convert(const Options& options) {
  // Opened before the output, whose truncate flag would empty an existing PDF even if the input
  // could not be read.
  std::ifstream in(options.input, std::ios::binary);
  if (!in) {
    std::cerr << "prn2pdf: cannot read " << options.input << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  const int fd = hostFileSystem().open(options.output.c_str(),
                                       OpenFlags::write | OpenFlags::create | OpenFlags::truncate);
  if (fd < 0) {
    std::cerr << "prn2pdf: cannot write " << options.output << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  try {
    PdfJobWriter writer(fd, *options.stock, options.settings, false);
    std::string chunk(chunkSize, '\0');
    // A short last read sets the stream's fail state but still leaves bytes in the chunk, which
    // gcount lets through. A file of 70000 bytes goes as 65536 and then 4464, and the read after
    // that gets 0 and ends the loop.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
      writer.send(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    }
    writer.finish();
    std::cout << options.output << ": " << writer.pages() << " pages";
    // Sheets are named only when they differ from pages, as when cards lie three to a sheet: 12
    // pages on 4 sheets.
    if (writer.sheets() != writer.pages()) {
      std::cout << " on " << writer.sheets() << (writer.sheets() == 1 ? " sheet" : " sheets");
    }
    std::cout << " from " << writer.bytes() << " bytes\n";
  } catch (const RunFailure& failure) {
    std::cerr << "prn2pdf: " << options.output << ": " << failure.message() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken only as the sole argument; as an option beside other words it reaches readOptions, which
  // refuses it.
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << usage;
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "PRN2PDF (Shelfmark) " << SHELFMARK_VERSION << "\n";
    return 0;
  }
  Options options;
  if (const auto error = readOptions(argc, argv, options)) return usageError(*error);
  return convert(options);
}
