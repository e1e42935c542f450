#pragma once
// One print job drawn as a PDF into a file of its own, under a temporary name of the process's
// own in a folder: the page printer's settings asked at the job's first byte, the file made, the
// bytes drawn as they come, and at the job's end the file whole, or removed when it could not be
// finished. The PDF destination then gives the file the job's name; the spooler's PDF
// destination hands it to lp.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/paper/pdf_settings.h"
#include "common/print/printer.h"

namespace shelfmark {

class PdfJobWriter;

// The page printer's settings for a job: each one not taken is named in `problems`.
using PdfSettingsSource = std::function<paper::PdfSettings(std::vector<std::string>& problems)>;

class PdfJobFile {
 public:
  // Who may read the file while it is drawn: its folder's owner alone (a file in the shared
  // temporary folder, holding a patron's address) or whoever the user's umask lets.
  enum class Readers { Owner, Umask };

  // RunFailure "Device unavailable" when a setting is not taken (each one added to `problems`,
  // "printer setting not taken: ...") or the file cannot be made.
  PdfJobFile(const std::string& folder, const PrintJob& job, const PdfSettingsSource& settings,
             std::vector<std::string>& problems, Readers readers = Readers::Umask);
  // A job given up unfinished keeps what was drawn, the file ending without its last page.
  ~PdfJobFile();
  PdfJobFile(const PdfJobFile&) = delete;
  PdfJobFile& operator=(const PdfJobFile&) = delete;

  void send(std::string_view bytes);  // RunFailure with the printer message
  // The last page and the file's end. On failure (RunFailure with the printer message) the
  // file is removed, what a full disk leaves being no PDF a reader opens, and `problems` gets
  // "NAME not written: MESSAGE" for the line after the run, `name` saying which PDF it was.
  void finish(const std::string& name, std::vector<std::string>& problems);

  const std::string& path() const { return path_; }  // the temporary file
  const paper::PdfSettings& settings() const { return settings_; }
  // Once finished: "2 cards, 1,204 bytes printed", with the sheets when they hold several forms.
  std::string summary() const;

 private:
  PrintStock stock_;
  paper::PdfSettings settings_;
  std::string path_;
  std::unique_ptr<PdfJobWriter> writer_;
};

}  // namespace shelfmark
