#pragma once
// PDFs read back as a person's tools read them: pdfinfo for the page sizes, pdftotext -bbox for
// every word and the box it was drawn in. Text comes back in UTF-8.

#include <string>
#include <vector>

namespace shelfmark::testing {

struct PdfWord {
  int page = 0;                                   // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left corner
  std::string text;
};

struct PdfPageSize {
  double width = 0;  // points
  double height = 0;
};

// A command's standard output; the test fails when it does not exit 0.
std::string commandOutput(const std::string& command);

std::vector<PdfPageSize> pdfPageSizes(const std::string& path);
std::vector<PdfWord> pdfWords(const std::string& path);

// The words laid back on the character grid: for each page, `linesPerPage` lines of text, each
// word at the column and line its box stands on (the grid moved by `leftPt`, `topPt`), trailing
// blanks removed. A word more than `tolerancePt` off its grid place is named in `misplaced`; on
// the first line it may stand up to `edgeShiftPt` lower, on the last line that much higher (the
// edge lines are moved in so that their characters stay on the form).
std::vector<std::vector<std::string>> pdfGridText(const std::vector<PdfWord>& words, int pages,
                                                  int linesPerPage, double leftPt, double topPt,
                                                  double tolerancePt,
                                                  std::vector<std::string>& misplaced,
                                                  double edgeShiftPt = 0);

// What the printer's bytes show, page by page as the paper moves (CR LF ends a line, a form feed
// ends a page, a full page goes on to the next), in UTF-8, trailing blanks removed; pages at the
// end with nothing printed on them are dropped.
std::vector<std::vector<std::string>> printedTextPages(const std::string& bytes, int linesPerPage);

}  // namespace shelfmark::testing
