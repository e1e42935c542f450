#pragma once
// The PDF destination: each print job becomes a PDF file of its own in one folder, its pages the
// card, label row or fanfold sheet of the job's stock at true size, each character where the line
// printer would have put it (moved by the user's offset), on sheets of cards or labels if the
// user chose them. A job is drawn under a temporary name of the process's own and takes its name
// at its end (endJob, or close for a job cut short): a file of that name is always a whole PDF.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/pdf/pdf_job_file.h"
#include "common/print/printer.h"

namespace shelfmark {

// The file name of a job's PDF: program, job and the time it began, "BOOKSLIP-cards-20250314-
// 093015.pdf"; a second file in the same second gets "-2" before ".pdf", and so on.
std::string pdfFileName(const PrintJob& job, std::tm time, int sequence = 1);

class PdfPrinterDevice : public PrinterDevice {
 public:
  // `settings` is asked at the start of every job, so that an offset changed between two test
  // cards is in force for the second; a setting it names in its problems makes the job's first
  // byte fail with "Device unavailable", and the report says why.
  using SettingsSource = PdfSettingsSource;
  PdfPrinterDevice(const std::string& folder, SettingsSource settings,
                   std::function<std::tm()> clock = {});
  // The folder is made at the first job when it is missing (the default folder, in the
  // Shelfmark folder); one the user named must be there.
  void makeFolderWhenMissing() { makeFolder_ = true; }
  ~PdfPrinterDevice() override;
  void send(std::string_view bytes) override;
  void close() override;
  void beginJob(const PrintJob& job) override;
  void endJob() override;
  std::vector<std::string> printedReport() const override;

 private:
  void openJob();
  // The file's path under its final name.
  std::string nameFinishedFile(const PrintJob& job, const std::string& temporaryPath);

  std::string folder_;  // from the root, as the lines after the run name it
  SettingsSource settings_;
  std::function<std::tm()> clock_;
  bool makeFolder_ = false;
  PrintJob job_;                      // the job bytes go to
  std::unique_ptr<PdfJobFile> file_;  // from the job's first byte to its end
  std::tm begun_{};                   // when the job's first byte came, for its name
  struct WrittenPdf {
    std::string path;
    std::string summary;  // "2 cards, 1,204 bytes printed"
  };
  std::vector<WrittenPdf> written_;
  std::vector<std::string> problems_;  // a setting not taken, a file not written
};

}  // namespace shelfmark
