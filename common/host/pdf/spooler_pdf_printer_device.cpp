#include "common/host/pdf/spooler_pdf_printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

#include "common/files/file_system.h"
#include "common/host/file_printer_device.h"
#include "common/host/host_file_system.h"
#include "common/paper/spooler_media.h"
#include "common/run_failure.h"

namespace shelfmark {
namespace {

// Jobs whose short name says less than a clerk at the printer needs.
struct JobWords {
  std::string_view name;
  std::string_view words;
};
constexpr std::array jobWords{
    JobWords{"cards", "catalogue cards"},
    JobWords{"labels", "spine and pocket labels"},
    JobWords{"report", "accession report"},
};

void removeFile(const std::string& path) {
  hostFileSystem().unlink(path.c_str());
}

}  // namespace

std::string spoolerJobTitle(const PrintJob& job) {
  std::string words = job.name.empty() ? "print" : job.name;
  std::replace(words.begin(), words.end(), '-', ' ');
  for (const JobWords& known : jobWords) {
    if (known.name == job.name) words = known.words;
  }
  return (job.program.empty() ? "Shelfmark" : job.program) + " " + words;
}

SpoolerPdfPrinterDevice::SpoolerPdfPrinterDevice(std::string queue, PdfSettingsSource settings,
                                                 const std::string& folder, std::string command)
    : tally_(std::move(queue)),
      settings_(std::move(settings)),
      folder_(wholePath(folder)),
      command_(std::move(command)) {}

// A job still open when the program goes (a failure on the way out) is not printed: its file
// goes with it.
SpoolerPdfPrinterDevice::~SpoolerPdfPrinterDevice() {
  if (!file_) return;
  const std::string path = file_->path();
  file_.reset();
  removeFile(path);
}

void SpoolerPdfPrinterDevice::beginJob(const PrintJob& job) {
  endJob();  // bytes sent before the job are not part of it
  job_ = job;
}

void SpoolerPdfPrinterDevice::send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!file_) {
    file_ = std::make_unique<PdfJobFile>(folder_, job_, settings_, problems_,
                                         PdfJobFile::Readers::Owner);
  }
  file_->send(bytes);
}

void SpoolerPdfPrinterDevice::endJob() {
  // Taken out first: after a failure the job is over all the same.
  const std::unique_ptr<PdfJobFile> file = std::move(file_);
  const PrintJob job = std::exchange(job_, PrintJob{});
  if (!file) return;
  file->finish("The PDF of " + spoolerJobTitle(job) + " in " + folder_, problems_);
  submit(*file, job);
}

void SpoolerPdfPrinterDevice::submit(const PdfJobFile& file, const PrintJob& job) {
  const std::string media = paper::spoolerMediaName(paper::pdfPageSize(job.stock, file.settings()));
  std::vector<std::string> words = {command_};
  if (!tally_.queue().empty()) words.insert(words.end(), {"-d", tally_.queue()});
  words.insert(words.end(), {"-t", spoolerJobTitle(job), "-o", "media=" + media, "-o",
                             "print-scaling=none", file.path()});
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) {
    removeFile(file.path());
    throw RunFailure(message::deviceUnavailable);
  }
  const pid_t pid = spawnSpooler(words, -1, errors[1]);
  ::close(errors[1]);
  if (pid < 0) {
    ::close(errors[0]);
    removeFile(file.path());
    throw RunFailure(message::deviceUnavailable);  // no spooler on this host
  }
  // SIGHUP or SIGTERM meanwhile leaves the file to lp, which may not have read it yet; the next
  // program's start removes it once this process is gone.
  std::string refusal = awaitSpooler(command_, pid, errors[0]);
  removeFile(file.path());
  if (refusal.empty()) {
    tally_.taken();
    return;
  }
  tally_.refused(std::move(refusal));
  throw RunFailure(message::deviceFault);
}

void SpoolerPdfPrinterDevice::close() {
  endJob();
}

std::vector<std::string> SpoolerPdfPrinterDevice::printedReport() const {
  std::vector<std::string> lines = tally_.report("PDF");
  lines.insert(lines.end(), problems_.begin(), problems_.end());
  return lines;
}

}  // namespace shelfmark
