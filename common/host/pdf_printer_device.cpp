/*
 * Turns the bytes of each print job into a PDF of its own in one folder. A job's first byte opens
 * it: the settings are asked for, a free file name is claimed and a writer is built on the new
 * descriptor. The writer feeds the bytes to a page interpreter, which hands pages back through a
 * callback to be placed on a sheet and drawn. Ending the job finishes the document and adds its
 * line to the report; beginning another job or closing the device ends the open one in the same
 * way.
 */
#include "common/host/pdf_printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/files/drives.h"
#include "common/host/pdf_document.h"
#include "common/pdf/page_interpreter.h"
#include "common/run_failure.h"

namespace shelfmark {
namespace {

// Where a test card shows the offset: on its empty lines, under the call number's column.
constexpr int noteColumn = 6;
constexpr int noteLine = 8;
constexpr const char* settingsFileName = "printer.conf";

struct EnvironmentSetting {
  const char* variable;
  const char* key;
};
constexpr EnvironmentSetting environmentSettings[] = {
    {"SHELFMARK_PRINTER_OFFSET", "offset"},
    {"SHELFMARK_LABEL_WIDTH", "label-width"},
    {"SHELFMARK_CARD_SHEET", "card-sheet"},
    {"SHELFMARK_LABEL_SHEET", "label-sheet"},
};

std::string offsetNote(pdf::PrintOffset offset) {
  char text[96];
  std::snprintf(text, sizeof text, "Printer offset LEFT,TOP = %.1f,%.1f mm", offset.leftMm,
                offset.topMm);
  return text;
}

// Fanfold leaves the switch to share the last return, so its forms are called pages.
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

// A job with neither program nor name is called PRINT-print- and the time stamp. The sequence
// shows from 2 on, so the first file tried has no suffix.
std::string pdfFileName(const PrintJob& job, std::tm time, int sequence) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &time);
  std::string name = (job.program.empty() ? "PRINT" : job.program) + "-" +
                     (job.name.empty() ? "print" : job.name) + "-" + stamp;
  if (sequence > 1) name += "-" + std::to_string(sequence);
  return name + ".pdf";
}

// ---- one job's file ----------------------------------------------------------------------

struct PdfJobWriter::State {
  // Members are built in the order they are declared: `placer` and `pages` both read `form`, so it
  // must stay declared ahead of them. The callback holds `this`, so a State must not be moved or
  // copied once made; the writer keeps it behind a pointer.
  State(int fd, PrintStock stock, const pdf::PdfSettings& settings, bool showsOffset)
      : document(fd),
        form(pdf::stationeryFor(stock, settings.labelWidthMm)),
        placer(form, stock == PrintStock::Card    ? settings.cardSheet
                     : stock == PrintStock::Label ? settings.labelSheet
                                                  : pdf::SheetChoice{}),
        offset(settings.offset),
        showsOffset(showsOffset),
        pages(form.linesPerPage, [this](const pdf::PrintedPage& page) { place(page); }) {}

  // Called by the interpreter for each page it hands on, during send() or finish(). Several forms
  // can share a sheet, so a sheet is begun only when the placer asks for one, and before anything
  // is drawn in its slot.
  void place(const pdf::PrintedPage& page) {
    const pdf::FormPlacer::Placement placement = placer.next();
    if (placement.newSheet) document.beginSheet(placement.sheetWidth, placement.sheetHeight);
    document.drawPage(page, form, placement.slot, offset);
    if (showsOffset)
      document.drawNote(offsetNote(offset), noteColumn, noteLine, form, placement.slot, offset);
  }

  PdfDocument document;
  pdf::Stationery form;
  pdf::FormPlacer placer;
  pdf::PrintOffset offset;
  bool showsOffset;
  pdf::PageInterpreter pages;
};

PdfJobWriter::PdfJobWriter(int fd, PrintStock stock, const pdf::PdfSettings& settings,
                           bool showsOffset)
    : state_(std::make_unique<State>(fd, stock, settings, showsOffset)) {}

PdfJobWriter::~PdfJobWriter() = default;

void PdfJobWriter::send(std::string_view bytes) {
  bytes_ += static_cast<long long>(bytes.size());
  state_->pages.feed(bytes);
}

void PdfJobWriter::finish() {
  // Comes before the sheets are counted because it can still hand a last page to place(): counted
  // earlier, a job of one unfinished page would look empty and get a blank form too.
  state_->pages.finish();
  // Bytes that printed nothing (line ends alone) still make a file: one empty form.
  if (state_->document.sheets() == 0) {
    state_->document.beginSheet(state_->form.width, state_->form.height);
  }
  state_->document.finish();
}

int PdfJobWriter::pages() const {
  return state_->pages.pagesHandedOn();
}

int PdfJobWriter::sheets() const {
  return state_->document.sheets();
}

// ---- the device --------------------------------------------------------------------------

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
  const pdf::PdfSettings settings = settings_(problems);
  // A setting not taken refuses the job before a file is made. The reasons go to the report, since
  // the exception carries only the general message. `writer_` stays empty, so a later send asks
  // for the settings again.
  if (!problems.empty()) {
    for (const std::string& problem : problems)
      report_.push_back("printer setting not taken: " + problem);
    throw RunFailure(message::deviceUnavailable);
  }
  const std::tm time = clock_();
  int fd = -1;
  // O_EXCL makes the test for a taken name and the creation one step, so an existing PDF is not
  // overwritten. If the plain name and the one with -2 are taken, EEXIST comes back twice and the
  // third round tries -3; another error ends the search.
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
  // No writer means no file was opened for the job: it is forgotten without a report line.
  if (!writer_) {
    job_ = PrintJob{};
    return;
  }
  // Taken out first: after a failed write the job is over all the same.
  const std::unique_ptr<PdfJobWriter> writer = std::move(writer_);
  // Kept aside because the report line needs it after `job_` is reset.
  const PrintStock stock = job_.stock;
  job_ = PrintJob{};
  // Must precede the counts below, as it can add the last page and the empty form's sheet. If it
  // throws, the job gets no report line.
  writer->finish();
  std::string line =
      path_ + ": " + std::to_string(writer->pages()) + " " + formWord(stock, writer->pages() != 1);
  // Sheets are named only when their number differs from the forms': ten cards on two sheets read
  // "10 cards on 2 sheets", ten on ten just "10 cards".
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

pdf::PdfSettings pdfSettingsFromEnvironment(std::vector<std::string>& problems) {
  pdf::PdfSettings settings;
  const std::string file = shelfmarkHome() + "/" + settingsFileName;
  if (std::ifstream in(file); in) {
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> fileProblems;
    pdf::applySettingsText(settings, text.str(), fileProblems);
    // The path in front tells a problem of the file from one of a variable, which is shown as
    // NAME=value.
    for (const std::string& problem : fileProblems) problems.push_back(file + " " + problem);
  }
  // Runs after the file, so that a variable replaces the file's value; an unset or empty one
  // leaves it alone.
  for (const EnvironmentSetting& setting : environmentSettings) {
    const char* value = std::getenv(setting.variable);
    if (value == nullptr || *value == '\0') continue;
    if (!pdf::applySetting(settings, setting.key, value)) {
      problems.push_back(std::string(setting.variable) + "=" + value);
    }
  }
  return settings;
}

}  // namespace shelfmark
