// Any print job's bytes on any stock, through the page interpreter and the PDF job writer: the
// pages and every character on them are those of a line printer modelled here from its rules,
// and the PDF holds as many forms and sheets as the model has pages.
//   The carriage: a character from 32 up prints at the carriage's column and moves it one on; one
//   past the right end goes to the start of the next line first. Carriage return goes back to
//   column 0, backspace one back (not past 0), tab to the next stop of eight; line feed and form
//   feed leave the column where it is. Other control bytes do nothing.
//   The tractor: line feed moves the paper one line, onto the next page past the page's last
//   line; form feed to the next page's top. A page counts when anything, a blank included, was
//   printed on it or on a page after it: paper moved on at the end without printing is no page.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/pdf/pdf_job_writer.h"
#include "common/paper/page_interpreter.h"
#include "common/paper/pdf_settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace shelfmark::fuzzing {
namespace {

// Long enough for several forms of every stock, short enough for hundreds of inputs a second.
constexpr std::size_t longestJob = 1500;
constexpr int printerLine = 80;
constexpr int tabStop = 8;

using Page = std::vector<paper::PlacedCharacter>;

// The printer's paper, page by page from 1, as the model prints on it.
class LinePrinterModel {
 public:
  explicit LinePrinterModel(int linesPerPage) : linesPerPage_(linesPerPage) {}

  void take(unsigned char byte) {
    switch (byte) {
      case '\r':
        column_ = 0;
        return;
      case '\n':
        nextLine();
        return;
      case '\f':
        nextPage();
        return;
      case '\b':
        column_ = column_ == 0 ? 0 : column_ - 1;
        return;
      case '\t':
        column_ += tabStop - column_ % tabStop;
        return;
      default:
        break;
    }
    if (byte < ' ') return;
    if (column_ >= printerLine) {  // at the right end, or tabbed past it
      column_ = 0;
      nextLine();
    }
    Page& page = pages_[pageNumber_];  // printed on, so it counts, even with a blank alone
    if (byte != ' ') page.push_back({line_, column_, byte});
    ++column_;
  }

  // Every page up to the last one printed on, those between left empty.
  std::vector<Page> pages() const {
    const int last = pages_.empty() ? 0 : pages_.rbegin()->first;
    std::vector<Page> all(static_cast<std::size_t>(last));
    for (const auto& [number, page] : pages_) all[static_cast<std::size_t>(number - 1)] = page;
    return all;
  }

 private:
  void nextLine() {
    if (++line_ == linesPerPage_) nextPage();
  }
  void nextPage() {
    ++pageNumber_;
    line_ = 0;
  }

  int linesPerPage_;
  int pageNumber_ = 1;
  int line_ = 0;
  int column_ = 0;
  std::map<int, Page> pages_;
};

std::string shown(const Page& page) {
  std::string text;
  for (const paper::PlacedCharacter& c : page) {
    char cell[32];
    std::snprintf(cell, sizeof cell, " %d:%d:%02x", c.line, c.column, c.byte);
    text += cell;
  }
  return text;
}

[[noreturn]] void failOnPage(std::size_t index, const Page& interpreted, const Page& modelled) {
  std::fprintf(stderr, "page %zu\n  interpreter:%s\n  model:      %s\n", index + 1,
               shown(interpreted).c_str(), shown(modelled).c_str());
  fail("the interpreter's page is the model's");
}

std::vector<Page> interpretedPages(std::string_view job, int linesPerPage) {
  std::vector<Page> pages;
  paper::PageInterpreter interpreter(linesPerPage, [&](const paper::PrintedPage& page) {
    check(page.number == static_cast<int>(pages.size()) + 1, "pages come out in their order");
    pages.push_back(page.characters);
  });
  // In two pieces, as a job reaches the interpreter in pieces of its own.
  interpreter.feed(job.substr(0, job.size() / 2));
  interpreter.feed(job.substr(job.size() / 2));
  interpreter.finish();
  check(interpreter.pagesHandedOn() == static_cast<int>(pages.size()), "the pages counted");
  return pages;
}

void checkPdf(std::string_view job, PrintStock stock, std::size_t modelPages) {
  PdfJobWriter writer(memoryFile({}), stock, paper::PdfSettings{}, false);
  writer.send(job);
  writer.finish();
  check(writer.pages() == static_cast<int>(modelPages), "the PDF has the model's forms");
  // Each form a sheet of its own; a job that printed nothing still makes one empty sheet.
  const int sheets = modelPages == 0 ? 1 : static_cast<int>(modelPages);
  check(writer.sheets() == sheets, "the PDF has a sheet for each form");
}

}  // namespace
}  // namespace shelfmark::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace shelfmark;
  using namespace shelfmark::fuzzing;
  if (size == 0 || size > longestJob + 1) return 0;
  constexpr PrintStock stocks[] = {PrintStock::Card, PrintStock::Label, PrintStock::Fanfold};
  const PrintStock stock = stocks[bytes[0] % 3];
  const int linesPerPage = paper::stationeryFor(stock).linesPerPage;
  const std::string_view job(reinterpret_cast<const char*>(bytes) + 1, size - 1);

  LinePrinterModel model(linesPerPage);
  for (const char c : job) model.take(static_cast<unsigned char>(c));
  const std::vector<Page> modelled = model.pages();
  const std::vector<Page> interpreted = interpretedPages(job, linesPerPage);
  for (std::size_t i = 0; i < modelled.size() || i < interpreted.size(); ++i) {
    const Page none;
    const Page& ours = i < interpreted.size() ? interpreted[i] : none;
    const Page& theirs = i < modelled.size() ? modelled[i] : none;
    if (ours != theirs || i >= interpreted.size() || i >= modelled.size())
      failOnPage(i, ours, theirs);
  }
  checkPdf(job, stock, modelled.size());
  return 0;
}
