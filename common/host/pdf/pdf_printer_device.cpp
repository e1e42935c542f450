#include "common/host/pdf/pdf_printer_device.h"

#include <cerrno>
#include <utility>

#include "common/files/file_system.h"
#include "common/host/file_printer_device.h"
#include "common/host/host_file_system.h"
#include "common/host/printer_write_message.h"
#include "common/run_failure.h"

namespace shelfmark {
namespace {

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

PdfPrinterDevice::PdfPrinterDevice(const std::string& folder, SettingsSource settings,
                                   std::function<std::tm()> clock)
    : folder_(wholePath(folder)),
      settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : localNow) {}

// A job still open is ended as close() would end it, so that no temporary file is left.
PdfPrinterDevice::~PdfPrinterDevice() {
  try {
    endJob();
  } catch (...) {  // nothing leaves a destructor; the program's end has said what failed
  }
}

void PdfPrinterDevice::beginJob(const PrintJob& job) {
  endJob();
  job_ = job;
}

void PdfPrinterDevice::openJob() {
  // An existing folder is fine, and the file's open tells of one that could not be made.
  if (makeFolder_) makeFolders(hostFileSystem(), folder_);
  file_ = std::make_unique<PdfJobFile>(folder_, job_, settings_, problems_);
  begun_ = clock_();
}

// The finished file takes the job's name; a name another job of the same second took gets the
// next sequence number.
std::string PdfPrinterDevice::nameFinishedFile(const PrintJob& job,
                                               const std::string& temporaryPath) {
  FileSystem& disk = hostFileSystem();
  for (int sequence = 1;; ++sequence) {
    std::string path = folder_ + "/" + pdfFileName(job, begun_, sequence);
    if (disk.renameNoReplace(temporaryPath.c_str(), path.c_str()) == 0) return path;
    if (errno != EEXIST) {
      const int error = errno;
      disk.unlink(temporaryPath.c_str());
      throw RunFailure(printerWriteMessage(error, false));
    }
  }
}

void PdfPrinterDevice::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!file_) openJob();
  file_->send(bytes);
}

void PdfPrinterDevice::endJob() {
  // Taken out first: after a failed write the job is over all the same.
  const std::unique_ptr<PdfJobFile> file = std::move(file_);
  const PrintJob job = std::exchange(job_, PrintJob{});
  if (!file) return;
  file->finish(folder_ + "/" + pdfFileName(job, begun_), problems_);
  written_.push_back({nameFinishedFile(job, file->path()), file->summary()});
}

void PdfPrinterDevice::close() {
  endJob();
}

// Each PDF by name while they are few; past that, where they are and how many.
std::vector<std::string> PdfPrinterDevice::printedReport() const {
  constexpr std::size_t namedFiles = 3;
  std::vector<std::string> lines;
  const auto add = [&lines](const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };
  if (written_.size() > namedFiles) {
    add(linesWithin80("Printed " + groupedCount(written_.size()) + " PDF files in", " ", folder_));
  } else {
    for (const WrittenPdf& pdf : written_) add(linesWithin80(pdf.path + ":", " ", pdf.summary));
  }
  add(problems_);
  return lines;
}

}  // namespace shelfmark
