/*
 * Turns a PDF and a printer's raw bytes into the same shape, pages of `linesPerPage` UTF-8
 * strings, so that one can be compared with the other. On the PDF side a shell command's output is
 * read line by line with a regular expression, and the words found are then laid on a grid by
 * their boxes. On the byte side the control characters alone decide where lines and pages end.
 * Failures of a command are reported through gtest expectations, which let the caller go on with
 * whatever text was read.
 */
#include "pdf_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include "common/paper/stationery.h"
#include "common/screen/cp437.h"

namespace shelfmark::testing {
namespace {

// `&amp;` has to come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
// first would turn it into "<". The search resumes one past each replacement, so a character just
// put in is not decoded again.
std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&apos;", "'"},
                                                          {"&#39;", "'"},   {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), character);
    }
  }
  return text;
}

// The UTF-8 characters of a word, one each.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    // At least one byte is taken, or a length below 1 would keep the loop in place. `substr` cuts
    // a sequence that the end of the text breaks off.
    const int length = std::max(1, utf8SequenceLength(static_cast<unsigned char>(text[i])));
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string joinedCells(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& cell : cells) line += cell.empty() ? " " : cell;
  // For a line of blanks only, `find_last_not_of` gives npos, and npos + 1 wraps to 0, so the
  // whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace

std::string commandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // `pclose` waits for the command and gives its wait status, which is 0 only for a normal exit
  // with 0.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

std::vector<PdfPageSize> pdfPageSizes(const std::string& path) {
  // Given a page range, pdfinfo prints a size line for each page; the high last page takes in the
  // whole document.
  std::istringstream info(commandOutput("pdfinfo -f 1 -l 100000 '" + path + "'"));
  static const std::regex size(R"(^Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
  std::vector<PdfPageSize> sizes;
  for (std::string line; std::getline(info, line);) {
    std::smatch match;
    if (std::regex_search(line, match, size)) {
      sizes.push_back({std::stod(match[1]), std::stod(match[2])});
    }
  }
  return sizes;
}

std::vector<PdfWord> pdfWords(const std::string& path) {
  std::istringstream xhtml(commandOutput("pdftotext -bbox '" + path + "' -"));
  static const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*)</word>)re");
  std::vector<PdfWord> words;
  int page = 0;
  for (std::string line; std::getline(xhtml, line);) {
    // Words carry no page number of their own, so they get the count of page elements met so far.
    if (line.find("<page ") != std::string::npos) ++page;
    std::smatch match;
    if (std::regex_search(line, match, word)) {
      words.push_back({page, std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                       std::stod(match[4]), unescaped(match[5])});
    }
  }
  return words;
}

std::vector<std::vector<std::string>> pdfGridText(const std::vector<PdfWord>& words, int pages,
                                                  int linesPerPage, double leftPt, double topPt,
                                                  double tolerancePt,
                                                  std::vector<std::string>& misplaced,
                                                  double edgeShiftPt) {
  using paper::columnPitch;
  using paper::linePitch;
  std::vector<std::vector<std::vector<std::string>>> cells(
      pages, std::vector<std::vector<std::string>>(linesPerPage));
  for (const PdfWord& word : words) {
    const double centre = (word.yMin + word.yMax) / 2;
    const int line = static_cast<int>(std::floor((centre - topPt) / linePitch));
    const int column = static_cast<int>(std::lround((word.xMin - leftPt) / columnPitch));
    const std::vector<std::string> glyphs = characters(word.text);
    const double xError = std::fabs(word.xMin - (leftPt + column * columnPitch));
    // A word may start in the right column and still be spaced wrongly; its width must be one
    // pitch per character.
    const double widthError = std::fabs(word.xMax - word.xMin - glyphs.size() * columnPitch);
    double yOff = centre - (topPt + (line + 0.5) * linePitch);  // down from its place
    // Only a shift towards the inside of the page is forgiven. With an `edgeShiftPt` of 2, a
    // first-line word 3 points low counts as 1 off and one 1 point low as 0, while one 1 point
    // high still counts as 1.
    if (line == 0 && yOff > 0) yOff = std::max(0.0, yOff - edgeShiftPt);
    if (line == linesPerPage - 1 && yOff < 0) yOff = std::min(0.0, yOff + edgeShiftPt);
    const double yError = std::fabs(yOff);
    // This must come before `cells` is indexed, as it keeps page and line in range and the column
    // from being negative. There is no upper limit on the column, since rows grow to fit. A
    // refused word is left out of the text.
    if (xError > tolerancePt || widthError > tolerancePt || yError > tolerancePt || word.page < 1 ||
        word.page > pages || line < 0 || line >= linesPerPage || column < 0) {
      misplaced.push_back("page " + std::to_string(word.page) + " '" + word.text + "' at x " +
                          std::to_string(word.xMin) + ", y " + std::to_string(centre));
      continue;
    }
    auto& row = cells[word.page - 1][line];
    // Cells that no word reaches stay empty and become blanks when the row is joined.
    if (row.size() < column + glyphs.size()) row.resize(column + glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) row[column + i] = glyphs[i];
  }
  std::vector<std::vector<std::string>> text(pages);
  for (int page = 0; page < pages; ++page) {
    for (const auto& row : cells[page]) text[page].push_back(joinedCells(row));
  }
  return text;
}

std::vector<std::vector<std::string>> printedTextPages(const std::string& bytes, int linesPerPage) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool printed = false;  // on the last page
  auto newPage = [&] {
    // Short pages are filled up with empty lines, so each finished page has `linesPerPage` of
    // them.
    pages.back().resize(linesPerPage);
    pages.emplace_back();
  };
  for (const char c : bytes) {
    if (c == '\r') continue;  // the programs send it before every line feed and after a form feed
    if (c == '\f') {
      newPage();
      printed = false;
    } else if (c == '\n') {
      line.erase(line.find_last_not_of(' ') + 1);
      pages.back().push_back(line);
      line.clear();
      // The next page is opened as soon as this one is full: with 2 lines per page, "a\nb\n"
      // leaves an empty second page, which is dropped at the end.
      if (static_cast<int>(pages.back().size()) == linesPerPage) {
        newPage();
        printed = false;
      }
    } else {
      appendUtf8(line, cp437ToUnicode(static_cast<unsigned char>(c)));
      printed = true;
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  // Line feeds alone do not set `printed`, but a blank does. With no bytes at all the single
  // starting page goes too, hence the check for an empty list before `back()`.
  if (!printed) pages.pop_back();
  if (!pages.empty()) pages.back().resize(linesPerPage);
  return pages;
}

}  // namespace shelfmark::testing
