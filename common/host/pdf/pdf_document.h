#pragma once
// A PDF file written with Cairo a sheet at a time, its characters in a monospaced font that has
// every code page 437 glyph (box drawing included), embedded in the file. Nothing of a sheet is
// kept once the next one begins, so a document of any length is written in the same memory.

#include <memory>
#include <string>
#include <string_view>

#include "common/paper/page_interpreter.h"
#include "common/paper/stationery.h"

namespace shelfmark {

class PdfDocument {
 public:
  // Writes to `fd`, which the document closes. Raises RunFailure "Device unavailable" when no
  // font can be had.
  explicit PdfDocument(int fd);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A new sheet (a page of the PDF) of this size; the one before is finished.
  void beginSheet(double width, double height);
  // The page's characters on the current sheet, the form's top left corner at `slot`, every
  // character moved by `offset`; what falls outside the form is cut off, as it would print
  // beside the card or label.
  void drawPage(const paper::PrintedPage& page, const paper::Stationery& form,
                paper::SheetSlot slot, paper::PrintOffset offset);
  // A short note in small grey letters with its first character at `column`, `line` of the form:
  // what the PDF adds to a test card.
  void drawNote(std::string_view text, int column, int line, const paper::Stationery& form,
                paper::SheetSlot slot, paper::PrintOffset offset);
  // Finishes the last sheet and the file. Raises RunFailure with the printer message of the
  // failed write, as does any call whose writing failed.
  void finish();
  int sheets() const { return sheets_; }

 private:
  void checkWrites();

  struct Cairo;
  std::unique_ptr<Cairo> cairo_;  // the surface, its file and the page being drawn
  int sheets_ = 0;
  bool sheetOpen_ = false;
};

// The most a form's first or last line is moved in (points), so that the ink of its characters
// stays on the form: how far the font's tallest glyphs reach beyond a line of the grid.
double edgeLineShiftLimit();

// The font's file and family, for the README's claim and the tests: which font the PDFs use.
std::string printerFontFile();

}  // namespace shelfmark
