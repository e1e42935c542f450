#include "common/host/pdf/pdf_printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "common/files/file_system.h"
#include "common/host/file_printer_device.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/host/pdf/pdf_job_writer.h"
#include "common/host/printer_write_message.h"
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
  std::vector<std::string> problems;
  const paper::PdfSettings settings = settings_(problems);
  if (!problems.empty()) {
    for (const std::string& problem : problems)
      problems_.push_back("printer setting not taken: " + problem);
    throw RunFailure(message::deviceUnavailable);
  }
  begun_ = clock_();
  // Drawn under a temporary name that carries the process's id: a job cut short by a kill
  // leaves only that, which a later start removes once the process is gone.
  temporaryPath_ = temporaryName(folder_, "pdf", processId());
  const int fd =
      ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) throw RunFailure(message::deviceUnavailable);
  writer_ = std::make_unique<PdfJobWriter>(fd, job_.stock, settings, job_.showsOffset);
}

// The finished file takes the job's name; a name another job of the same second took gets the
// next sequence number.
std::string PdfPrinterDevice::nameFinishedFile(const PrintJob& job) {
  FileSystem& disk = hostFileSystem();
  for (int sequence = 1;; ++sequence) {
    std::string path = folder_ + "/" + pdfFileName(job, begun_, sequence);
    if (disk.renameNoReplace(temporaryPath_.c_str(), path.c_str()) == 0) return path;
    if (errno != EEXIST) {
      const int error = errno;
      disk.unlink(temporaryPath_.c_str());
      throw RunFailure(printerWriteMessage(error, false));
    }
  }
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
  const PrintJob job = std::exchange(job_, PrintJob{});
  try {
    writer->finish();
  } catch (const RunFailure& failure) {
    // What a full disk leaves is no PDF a reader opens, and it takes the room the disk lacks.
    hostFileSystem().unlink(temporaryPath_.c_str());
    const std::vector<std::string> lines = linesWithin80(folder_ + "/" + pdfFileName(job, begun_),
                                                         " ", "not written: " + failure.message());
    problems_.insert(problems_.end(), lines.begin(), lines.end());
    throw;
  }
  const std::string path = nameFinishedFile(job);
  std::string summary = groupedCount(static_cast<std::uint64_t>(writer->pages())) + " " +
                        formWord(job.stock, writer->pages() != 1);
  if (writer->sheets() != writer->pages()) {
    summary += " on " + groupedCount(static_cast<std::uint64_t>(writer->sheets())) +
               (writer->sheets() == 1 ? " sheet" : " sheets");
  }
  written_.push_back({path, summary + ", " +
                                groupedCount(static_cast<std::uint64_t>(writer->bytes())) +
                                " bytes printed"});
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
    add(linesWithin80("Printed " + groupedCount(written_.size()) + " PDF files to", " ", folder_));
  } else {
    for (const WrittenPdf& pdf : written_) add(linesWithin80(pdf.path + ":", " ", pdf.summary));
  }
  add(problems_);
  return lines;
}

}  // namespace shelfmark
