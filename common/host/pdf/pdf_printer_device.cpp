#include "common/host/pdf/pdf_printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/host/pdf/pdf_job_writer.h"
#include "common/run_failure.h"

namespace shelfmark {
namespace {

const char* formWord(PrintStock stock, bool plural) {
  switch (stock) {
    case PrintStock::Card:
      return plural ? "cards" : "card";
    case PrintStock::Label:
      return plural ? "label rows" : "label row";
    case PrintStock::Fanfold:
      break;
  }
  return plural ? "pages" : "page";
}

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string pdfFileName(const PrintJob& job, std::tm time, int sequence) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &time);
  std::string name = (job.program.empty() ? "PRINT" : job.program) + "-" +
                     (job.name.empty() ? "print" : job.name) + "-" + stamp;
  if (sequence > 1) name += "-" + std::to_string(sequence);
  return name + ".pdf";
}

PdfPrinterDevice::PdfPrinterDevice(std::string folder, SettingsSource settings,
                                   std::function<std::tm()> clock)
    : folder_(std::move(folder)),
      settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : localNow) {}

PdfPrinterDevice::~PdfPrinterDevice() = default;

void PdfPrinterDevice::beginJob(const PrintJob& job) {
  endJob();
  job_ = job;
}

void PdfPrinterDevice::openJob() {
  std::vector<std::string> problems;
  const paper::PdfSettings settings = settings_(problems);
  if (!problems.empty()) {
    for (const std::string& problem : problems)
      report_.push_back("printer setting not taken: " + problem);
    throw RunFailure(message::deviceUnavailable);
  }
  const std::tm time = clock_();
  int fd = -1;
  for (int sequence = 1; fd < 0; ++sequence) {
    path_ = folder_ + "/" + pdfFileName(job_, time, sequence);
    fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) throw RunFailure(message::deviceUnavailable);
  }
  writer_ = std::make_unique<PdfJobWriter>(fd, job_.stock, settings, job_.showsOffset);
}

void PdfPrinterDevice::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!writer_) openJob();
  writer_->send(bytes);
}

void PdfPrinterDevice::endJob() {
  if (!writer_) {
    job_ = PrintJob{};
    return;
  }
  // Taken out first: after a failed write the job is over all the same.
  const std::unique_ptr<PdfJobWriter> writer = std::move(writer_);
  const PrintStock stock = job_.stock;
  job_ = PrintJob{};
  writer->finish();
  std::string line =
      path_ + ": " + std::to_string(writer->pages()) + " " + formWord(stock, writer->pages() != 1);
  if (writer->sheets() != writer->pages()) {
    line +=
        " on " + std::to_string(writer->sheets()) + (writer->sheets() == 1 ? " sheet" : " sheets");
  }
  report_.push_back(line + ", " + std::to_string(writer->bytes()) + " bytes printed");
}

void PdfPrinterDevice::close() {
  endJob();
}

std::vector<std::string> PdfPrinterDevice::printedReport() const {
  return report_;
}

}  // namespace shelfmark
