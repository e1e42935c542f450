/*
 * Takes one print job from first byte to finished PDF under a temporary name. The constructor
 * settles the settings before it makes the file, so a refused setting leaves nothing on disk, then
 * hands the descriptor to a PdfJobWriter. Calls to send() feed that writer, finish() ends it, and
 * summary() reads its counts afterwards.
 */
#include "common/host/pdf/pdf_job_file.h"

#include <fcntl.h>

#include <cstdint>

#include "common/files/file_system.h"
#include "common/host/file_printer_device.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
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

// `count` must not be negative: the cast would turn -1 into a huge number. 1 takes `one`; 0 and 2
// take `many`.
std::string counted(int count, const std::string& one, const std::string& many) {
  return groupedCount(static_cast<std::uint64_t>(count)) + " " + (count == 1 ? one : many);
}

}  // namespace

PdfJobFile::PdfJobFile(const std::string& folder, const PrintJob& job,
                       const PdfSettingsSource& settings, std::vector<std::string>& problems,
                       Readers readers)
    : stock_(job.stock) {
  // A list of its own, so that problems the caller already holds do not fail this job.
  std::vector<std::string> notTaken;
  settings_ = settings(notTaken);
  if (!notTaken.empty()) {
    for (const std::string& problem : notTaken)
      problems.push_back("printer setting not taken: " + problem);
    throw RunFailure(message::deviceUnavailable);
  }
  // Drawn under a temporary name that carries the process's id: a job cut short by a kill
  // leaves only that, which a later start removes once the process is gone.
  path_ = temporaryName(folder, "pdf", processId());
  // O_EXCL makes a name already present fail the open instead of being overwritten.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        readers == Readers::Owner ? 0600 : 0666);
  if (fd < 0) throw RunFailure(message::deviceUnavailable);
  writer_ = std::make_unique<PdfJobWriter>(fd, job.stock, settings_, job.showsOffset);
}

// Defined here because unique_ptr needs the complete PdfJobWriter to delete it, and the header
// only declares it.
PdfJobFile::~PdfJobFile() = default;

void PdfJobFile::send(std::string_view bytes) {
  writer_->send(bytes);
}

void PdfJobFile::finish(const std::string& name, std::vector<std::string>& problems) {
  try {
    writer_->finish();
  } catch (const RunFailure& failure) {
    hostFileSystem().unlink(path_.c_str());
    const std::vector<std::string> lines =
        linesWithin80(name, " ", "not written: " + failure.message());
    problems.insert(problems.end(), lines.begin(), lines.end());
    // The same failure goes on to the caller, so the job still counts as failed.
    throw;
  }
}

std::string PdfJobFile::summary() const {
  const int pages = writer_->pages();
  const int sheets = writer_->sheets();
  std::string text = counted(pages, formWord(stock_, false), formWord(stock_, true));
  // Six label rows on two sheets read "6 label rows on 2 sheets"; equal counts leave the sheets
  // out.
  if (sheets != pages) text += " on " + counted(sheets, "sheet", "sheets");
  return text + ", " + groupedCount(static_cast<std::uint64_t>(writer_->bytes())) +
         " bytes printed";
}

}  // namespace shelfmark
