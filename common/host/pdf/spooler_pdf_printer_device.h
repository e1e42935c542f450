#pragma once
// The spooler's PDF destination: each print job drawn as the PDF destination draws it (the
// stationery at true size, the user's offset and sheets), into a temporary file, and handed at
// the job's end to the host's print spooler as an ordinary job, with the page size of its paper
// and no scaling, so that an office printer prints every character where the line printer put it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/pdf/pdf_job_file.h"
#include "common/host/spooler_command.h"
#include "common/print/printer.h"

namespace shelfmark {

// The job's title on the spooler's queue: the program and the job in words, "BOOKSLIP catalogue
// cards", "READREG patron list".
std::string spoolerJobTitle(const PrintJob& job);

// One job per print job: `lp [-d QUEUE] -t TITLE -o media=MEDIA -o print-scaling=none FILE`,
// started without a shell at the job's end and waited for, so that the job is submitted, or known
// refused, before the program goes on; the file is removed once lp has answered. Bytes sent
// outside any job are one job of their own, ended at close().
class SpoolerPdfPrinterDevice : public PrinterDevice {
 public:
  // `folder`: where the PDFs are drawn before lp takes them (the temporary folder).
  SpoolerPdfPrinterDevice(std::string queue, PdfSettingsSource settings, const std::string& folder,
                          std::string command = "lp");
  ~SpoolerPdfPrinterDevice() override;
  void send(std::string_view bytes) override;
  void close() override;  // RunFailure "Device fault" when lp did not take the job
  void beginJob(const PrintJob& job) override;
  void endJob() override;  // RunFailure "Device fault" when lp did not take the job
  // "Printed 2 PDF jobs to the spooler queue office"; a refusal adds lp's own first line of
  // complaint, a setting not taken or a PDF not drawn a line of its own.
  std::vector<std::string> printedReport() const override;

 private:
  // lp given the finished file; it is removed once lp has answered.
  void submit(const PdfJobFile& file, const PrintJob& job);

  SpoolerTally tally_;
  PdfSettingsSource settings_;
  std::string folder_;
  std::string command_;               // the spooler command, found on PATH
  PrintJob job_;                      // the job bytes go to
  std::unique_ptr<PdfJobFile> file_;  // from the job's first byte to its end
  std::vector<std::string> problems_;
};

}  // namespace shelfmark
