/*
 * Compares printed bytes with a golden file and turns a mismatch into a report that can be read in
 * a test log. `matchesGolden` first asks whether an update is wanted; if so it rewrites the file
 * and compares nothing. Otherwise the bytes alone decide, and splitting into lines serves only the
 * report. Files are opened in binary mode both ways, so that CR LF is never translated.
 */
#include "golden_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace shelfmark::testing {

namespace {

std::string goldenPath(const std::string& name) {
  return std::string(SHELFMARK_GOLDEN_DIR) + "/" + name;
}

// Only the exact value 1 asks for an update; unset, empty or "true" still compares.
bool updateRequested() {
  const char* update = std::getenv("SHELFMARK_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

// Returns false, with `bytes` untouched, if the file cannot be opened. An empty file counts as
// read and gives an empty string.
bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return true;
}

// Trailing blanks and control bytes are what a card layout fault looks like, so they are shown.
std::string visible(const std::string& line) {
  std::string shown;
  // Unsigned, because a byte such as 0x82 could be negative as a plain char and would then print
  // as more than two hex digits.
  for (unsigned char c : line) {
    if (c == ' ') {
      shown += "\xc2\xb7";  // a middle dot
    } else if (c < 32 || c > 126) {
      char code[8];
      std::snprintf(code, sizeof code, "<%02X>", c);
      shown += code;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

// Columns count from 1. If one line is the start of the other, the result is one past the shorter:
// "AB" and "ABC" give 3.
std::size_t firstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i + 1;
}

std::string describeDifference(const std::string& expected, const std::string& printed) {
  const auto want = printedLines(expected);
  const auto got = printedLines(printed);
  std::ostringstream out;
  out << "golden has " << want.size() << " lines (" << expected.size() << " bytes), printed "
      << got.size() << " lines (" << printed.size() << " bytes); blanks shown as \xc2\xb7\n";
  int shownLines = 0;
  // Lines are paired by number and not realigned, so one extra line can make all later ones
  // differ. The limit of 12 counts differing lines only.
  for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shownLines < 12; ++i) {
    // A null pointer marks a line that this side does not have.
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g) continue;
    ++shownLines;
    out << "line " << (i + 1);
    if (w && g) out << ", first difference at column " << firstDifference(*w, *g);
    out << ":\n  golden:  " << (w ? "|" + visible(*w) + "|" : "(none)")
        << "\n  printed: " << (g ? "|" + visible(*g) + "|" : "(none)") << "\n";
  }
  // Reached when, for example, "A\r\n" meets "A": both split into the single line "A".
  if (shownLines == 0) out << "the lines agree; the line ends differ\n";
  out << "rerun with SHELFMARK_UPDATE_GOLDEN=1 to accept the printed bytes";
  return out.str();
}

}  // namespace

// "A\r\n\r\nB" gives "A", "" and "B". A closing CR LF adds no empty line after it, and a lone CR
// or LF stays inside its line.
std::vector<std::string> printedLines(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < printed.size()) {
    const std::size_t end = printed.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(printed.substr(start));
      break;
    }
    lines.push_back(printed.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

::testing::AssertionResult matchesGolden(const std::string& name, const std::string& printed) {
  const std::string path = goldenPath(name);
  // Comes before the read, so that a golden file which does not exist yet can be created.
  if (updateRequested()) {
    std::error_code ignored;  // a missing folder shows as the write failing below
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << printed;
    if (!out) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  std::string expected;
  if (!readFile(path, expected)) {
    return ::testing::AssertionFailure()
           << "no golden file " << path << "; create it with SHELFMARK_UPDATE_GOLDEN=1";
  }
  if (expected == printed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << " differs\n"
                                       << describeDifference(expected, printed);
}

}  // namespace shelfmark::testing
