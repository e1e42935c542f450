#pragma once
// One job's PDF while it is printed: the byte stream in, pages out to the file as the paper
// leaves them, drawn on a thread of the writer's own. Used by the PDF printer device and by
// prn2pdf.

#include <memory>
#include <string_view>

#include "common/paper/pdf_settings.h"
#include "common/paper/print_stock.h"

namespace shelfmark {

class PdfJobWriter {
 public:
  // Writes to `fd` (closed by the writer). `showsOffset`: the first page carries a note of the
  // offset in force.
  PdfJobWriter(int fd, PrintStock stock, const paper::PdfSettings& settings, bool showsOffset);
  ~PdfJobWriter();
  // RunFailure with the printer message when the drawing of the bytes before failed.
  void send(std::string_view bytes);
  void finish();  // the last page and the file; RunFailure with the printer message on failure
  // Once finished:
  int pages() const;   // forms printed
  int sheets() const;  // pages of the PDF
  long long bytes() const { return bytes_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  long long bytes_ = 0;
};

}  // namespace shelfmark
