#pragma once
// The PDF destination: each print job becomes a PDF file of its own in one folder, its pages the
// card, label row or fanfold sheet of the job's stock at true size, each character where the line
// printer would have put it (moved by the user's offset), on sheets of cards or labels if the
// user chose them.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/paper/pdf_settings.h"
#include "common/print/printer.h"

namespace shelfmark {

// The file name of a job's PDF: program, job and the time it began, "BOOKSLIP-cards-20250314-
// 093015.pdf"; a second file in the same second gets "-2" before ".pdf", and so on.
std::string pdfFileName(const PrintJob& job, std::tm time, int sequence = 1);

// One job's PDF while it is printed: the byte stream in, pages out to the file as the paper
// leaves them, drawn on a thread of the writer's own. Used by the device below and by prn2pdf.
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

class PdfPrinterDevice : public PrinterDevice {
 public:
  // `settings` is asked at the start of every job, so that an offset changed between two test
  // cards is in force for the second; a setting it names in its problems makes the job's first
  // byte fail with "Device unavailable", and the report says why.
  using SettingsSource = std::function<paper::PdfSettings(std::vector<std::string>& problems)>;
  PdfPrinterDevice(std::string folder, SettingsSource settings,
                   std::function<std::tm()> clock = {});
  ~PdfPrinterDevice() override;
  void send(std::string_view bytes) override;
  void close() override;
  void beginJob(const PrintJob& job) override;
  void endJob() override;
  std::vector<std::string> printedReport() const override;

 private:
  void openJob();

  std::string folder_;
  SettingsSource settings_;
  std::function<std::tm()> clock_;
  PrintJob job_;                          // the job bytes go to
  std::unique_ptr<PdfJobWriter> writer_;  // from the job's first byte to its end
  std::string path_;                      // writer_'s file
  std::vector<std::string> report_;       // one line per file written
};

// The settings in $SHELFMARK_HOME/printer.conf with the environment's over them; each one it
// cannot take is named in `problems`.
paper::PdfSettings pdfSettingsFromEnvironment(std::vector<std::string>& problems);

}  // namespace shelfmark
