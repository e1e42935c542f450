#include "common/host/pdf/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "common/host/host_file_system.h"
#include "common/host/printer_write_message.h"
#include "common/run_failure.h"
#include "common/screen/cp437.h"

namespace shelfmark {
namespace {

// Asked of fontconfig by name; a font that lacks some code page 437 glyph loses to one that has
// them all, whatever its name, since fontconfig weighs the characters before the family.
constexpr const char* fontRequest = "DejaVu Sans Mono:spacing=mono";
constexpr double noteSize = 7;     // points: small enough to read as no printed line
constexpr double noteGrey = 0.45;  // 0 black, 1 white

// The printer's font, loaded once per process: the face at the size whose advance is the
// column pitch, and each code page 437 byte's glyph.
struct PrinterFont {
  cairo_font_face_t* face = nullptr;
  cairo_font_options_t* options = nullptr;
  double size = 0;
  double baseline = 0;  // from a line's top: the glyphs' height centred on the line
  std::array<unsigned long, 256> glyph{};
  // How far each byte's ink reaches above and below the baseline, in points: the font box is
  // taller than the line, and a few glyphs (accented capitals, descenders, box drawing) reach
  // beyond their line.
  std::array<double, 256> inkAbove{};
  std::array<double, 256> inkBelow{};
  std::string file;
};

// Each glyph's ink above and below the baseline at the font's size, from its extents at unit
// size.
void measureInk(PrinterFont& font, cairo_scaled_font_t* scaled) {
  for (int byte = 32; byte < 256; ++byte) {
    cairo_glyph_t glyph{font.glyph[byte], 0, 0};
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &ink);
    if (ink.width <= 0 || ink.height <= 0) continue;
    font.inkAbove[byte] = -ink.y_bearing * font.size;
    font.inkBelow[byte] = (ink.y_bearing + ink.height) * font.size;
  }
}

PrinterFont loadPrinterFont() {
  PrinterFont font;
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fontRequest));
  FcCharSet* characters = FcCharSetCreate();
  for (int byte = 32; byte < 256; ++byte) FcCharSetAddChar(characters, cp437ToUnicode(byte));
  FcPatternAddCharSet(pattern, FC_CHARSET, characters);
  FcCharSetDestroy(characters);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return font;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    font.file = reinterpret_cast<const char*>(file);
  }
  font.face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face keeps its own reference

  // Unhinted metrics: a column is 7.2 points, not rounded to whole device units.
  font.options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(font.options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(font.options, CAIRO_HINT_STYLE_NONE);
  cairo_matrix_t unit;
  cairo_matrix_init_identity(&unit);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(font.face, &unit, &unit, font.options);
  for (int byte = 32; byte < 256; ++byte) {
    std::string utf8;
    appendUtf8(utf8, cp437ToUnicode(byte));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.c_str(), -1, &glyphs, &count, nullptr,
                                     nullptr, nullptr);
    if (count > 0) font.glyph[byte] = glyphs[0].index;
    cairo_glyph_free(glyphs);
  }
  cairo_glyph_t em{font.glyph['M'], 0, 0};
  cairo_text_extents_t emExtents;
  cairo_scaled_font_glyph_extents(scaled, &em, 1, &emExtents);
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(scaled, &extents);
  font.size = emExtents.x_advance > 0 ? paper::columnPitch / emExtents.x_advance : paper::linePitch;
  measureInk(font, scaled);
  cairo_scaled_font_destroy(scaled);
  const double height = (extents.ascent + extents.descent) * font.size;
  font.baseline = (paper::linePitch - height) / 2 + extents.ascent * font.size;
  return font;
}

const PrinterFont& printerFont() {
  static const PrinterFont font = loadPrinterFont();
  return font;
}

// The form's first line moved down, and its last line up, just far enough that the ink of every
// character on it stays on the form: a glyph that reaches beyond its line reaches beyond the
// form there, and would be cut off. The other lines stay where the grid puts them.
struct EdgeLineShift {
  double first = 0;  // points down
  double last = 0;   // points down (so 0 or less)
};

EdgeLineShift edgeLineShift(const paper::PrintedPage& page, int linesPerPage) {
  const PrinterFont& font = printerFont();
  EdgeLineShift shift;
  for (const paper::PlacedCharacter& character : page.characters) {
    if (character.line == 0) {
      shift.first = std::max(shift.first, font.inkAbove[character.byte] - font.baseline);
    }
    if (character.line == linesPerPage - 1) {
      const double below = font.baseline + font.inkBelow[character.byte] - paper::linePitch;
      shift.last = std::min(shift.last, -below);
    }
  }
  return shift;
}

}  // namespace

// What Cairo writes is gathered in pieces this large: it hands over a few dozen bytes at a time,
// and a system call for each would cost more than the drawing.
constexpr std::size_t filePieceBytes = 64 * 1024;

// Cairo and its compression take and give back a few hundred KiB for every page; the C library
// would hand that back to the system at each page end and take it again, zeroed, at the next
// (a tenth of a report's time). Kept up to this much free, the heap stays as it is.
constexpr int heapKeptBytes = 8 * 1024 * 1024;

struct PdfDocument::Cairo {
  int fd = -1;
  int writeError = 0;  // errno of the first failed write
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  std::vector<cairo_glyph_t> glyphs;  // one page's, reused
  std::vector<unsigned char> piece;   // the file's bytes not yet written

  // Cairo hands each piece of the file to this as it is made; a failure is kept for the caller,
  // as no exception may pass through Cairo.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<Cairo*>(closure);
    if (self->piece.size() + length > filePieceBytes && !self->writePiece()) {
      return CAIRO_STATUS_WRITE_ERROR;
    }
    self->piece.insert(self->piece.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  }

  // False, with writeError set, when the file does not take it.
  bool writePiece() {
    if (writeError == 0) {
      const std::string_view bytes(reinterpret_cast<const char*>(piece.data()), piece.size());
      writeError = writeAll(hostFileSystem(), fd, bytes).error;
    }
    piece.clear();
    return writeError == 0;
  }
};

PdfDocument::PdfDocument(int fd) : cairo_(std::make_unique<Cairo>()) {
  cairo_->fd = fd;
  cairo_->piece.reserve(filePieceBytes);
  [[maybe_unused]] static const bool heapKept = mallopt(M_TRIM_THRESHOLD, heapKeptBytes) == 1;
  if (printerFont().face == nullptr) throw RunFailure(message::deviceUnavailable);
}

PdfDocument::~PdfDocument() {
  if (cairo_->context) cairo_destroy(cairo_->context);
  if (cairo_->surface) cairo_surface_destroy(cairo_->surface);  // ends an unfinished file
  if (cairo_->fd >= 0) cairo_->writePiece();
  if (cairo_->fd >= 0) ::close(cairo_->fd);
}

void PdfDocument::beginSheet(double width, double height) {
  if (cairo_->surface == nullptr) {
    cairo_->surface =
        cairo_pdf_surface_create_for_stream(&Cairo::write, cairo_.get(), width, height);
    cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_CREATOR, "Shelfmark");
    cairo_->context = cairo_create(cairo_->surface);
    const PrinterFont& font = printerFont();
    cairo_set_font_face(cairo_->context, font.face);
    cairo_set_font_size(cairo_->context, font.size);
    cairo_set_font_options(cairo_->context, font.options);
  } else {
    if (sheetOpen_) cairo_show_page(cairo_->context);
    cairo_pdf_surface_set_size(cairo_->surface, width, height);
  }
  sheetOpen_ = true;
  ++sheets_;
  checkWrites();
}

void PdfDocument::drawPage(const paper::PrintedPage& page, const paper::Stationery& form,
                           paper::SheetSlot slot, paper::PrintOffset offset) {
  const PrinterFont& font = printerFont();
  cairo_t* cr = cairo_->context;
  cairo_save(cr);
  cairo_rectangle(cr, slot.x, slot.y, form.width, form.height);
  cairo_clip(cr);
  const paper::CellCorner origin = paper::cellCorner(0, 0, offset, form, slot.x, slot.y);
  const EdgeLineShift shift = edgeLineShift(page, form.linesPerPage);
  // The whole page in one call, each glyph at its column and line: Cairo's cost is mostly per
  // call and per glyph, and the text comes back from the font's own character map.
  std::vector<cairo_glyph_t>& glyphs = cairo_->glyphs;
  glyphs.clear();
  for (const paper::PlacedCharacter& character : page.characters) {
    const double y = origin.y + character.line * paper::linePitch + font.baseline +
                     (character.line == 0 ? shift.first : 0) +
                     (character.line == form.linesPerPage - 1 ? shift.last : 0);
    glyphs.push_back(
        {font.glyph[character.byte], origin.x + character.column * paper::columnPitch, y});
  }
  if (!glyphs.empty()) cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_restore(cr);
  checkWrites();
}

void PdfDocument::drawNote(std::string_view text, int column, int line,
                           const paper::Stationery& form, paper::SheetSlot slot,
                           paper::PrintOffset offset) {
  const PrinterFont& font = printerFont();
  cairo_t* cr = cairo_->context;
  const paper::CellCorner corner = paper::cellCorner(column, line, offset, form, slot.x, slot.y);
  cairo_save(cr);
  cairo_set_source_rgb(cr, noteGrey, noteGrey, noteGrey);
  cairo_set_font_size(cr, noteSize);
  cairo_move_to(cr, corner.x, corner.y + font.baseline);
  cairo_show_text(cr, std::string(text).c_str());
  cairo_restore(cr);
  checkWrites();
}

void PdfDocument::finish() {
  // A PDF has at least one page: a document that was given no sheet gets the smallest.
  if (cairo_->surface == nullptr) beginSheet(paper::columnPitch, paper::linePitch);
  // Shown here, as every sheet before it was: Cairo's own finish leaves out a last sheet that
  // has nothing drawn on it, though the job counted it.
  if (sheetOpen_) cairo_show_page(cairo_->context);
  sheetOpen_ = false;
  cairo_destroy(cairo_->context);
  cairo_->context = nullptr;
  cairo_surface_finish(cairo_->surface);
  checkWrites();
  if (!cairo_->writePiece()) checkWrites();
  const int fd = cairo_->fd;
  cairo_->fd = -1;
  if (hostFileSystem().close(fd) != 0) throw RunFailure(printerWriteMessage(errno, false));
}

void PdfDocument::checkWrites() {
  if (cairo_->writeError != 0) throw RunFailure(printerWriteMessage(cairo_->writeError, false));
  if (cairo_->surface && cairo_surface_status(cairo_->surface) != CAIRO_STATUS_SUCCESS) {
    throw RunFailure(message::deviceIoError);
  }
}

double edgeLineShiftLimit() {
  const PrinterFont& font = printerFont();
  double most = 0;
  for (int byte = 0; byte < 256; ++byte) {
    most = std::max({most, font.inkAbove[byte] - font.baseline,
                     font.baseline + font.inkBelow[byte] - paper::linePitch});
  }
  return most;
}

std::string printerFontFile() {
  return printerFont().file;
}

}  // namespace shelfmark
