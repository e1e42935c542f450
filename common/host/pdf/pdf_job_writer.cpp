#include "common/host/pdf/pdf_job_writer.h"

#include <pthread.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/host/pdf/pdf_document.h"
#include "common/paper/page_interpreter.h"
#include "common/paper/stationery.h"
#include "common/run_failure.h"

namespace shelfmark {
namespace {

// The bytes wait for the drawing in pieces of up to this size, at most so many of them: the
// program runs ahead of the drawing by no more than a quarter of a MiB.
constexpr std::size_t waitingPieceBytes = 64 * 1024;
constexpr std::size_t piecesWaiting = 4;

// Where a test card shows the offset: on its empty lines, under the call number's column.
constexpr int noteColumn = 6;
constexpr int noteLine = 8;

std::string offsetNote(paper::PrintOffset offset) {
  char text[96];
  std::snprintf(text, sizeof text, "Printer offset LEFT,TOP = %.1f,%.1f mm", offset.leftMm,
                offset.topMm);
  return text;
}

}  // namespace

// A job's pages are drawn on a thread of their own: Cairo's drawing and compression of the pages
// take most of a report's time, and the program goes on with its own work (its extraction, its
// next section) meanwhile. What the thread draws it alone touches; the bytes reach it through
// `waiting`, and its failure comes back through `failure`.
struct PdfJobWriter::State {
  State(int fd, PrintStock stock, const paper::PdfSettings& settings, bool showsOffset)
      : document(fd),
        form(paper::stationeryFor(stock, settings.labelWidthMm)),
        placer(form, stock == PrintStock::Card    ? settings.cardSheet
                     : stock == PrintStock::Label ? settings.labelSheet
                                                  : paper::SheetChoice{}),
        offset(settings.offset),
        showsOffset(showsOffset),
        pages(form.linesPerPage, [this](const paper::PrintedPage& page) { place(page); }) {
    // The program's signals (a break, the terminal's size) are for its own thread, whose reads
    // they interrupt; the drawing thread takes none of them.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
      drawing = std::thread([this] { draw(); });
    } catch (...) {
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
      throw;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  ~State() {
    if (!drawing.joinable()) return;
    {
      const std::lock_guard lock(mutex);
      // A job given up before its end: the bytes it was sent are drawn, as they were printed,
      // and the file ends where Cairo ends it when the document goes, without the last page.
      ended = abandoned = true;
    }
    changed.notify_all();
    drawing.join();
  }

  void send(std::string_view bytes) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return waiting.size() < piecesWaiting || !failure.empty(); });
    if (!failure.empty()) throw RunFailure(failure);
    if (!waiting.empty() && waiting.back().size() + bytes.size() <= waitingPieceBytes) {
      waiting.back().append(bytes);
    } else {
      std::string piece;
      if (!spare.empty()) {
        piece = std::move(spare.back());
        spare.pop_back();
      }
      piece.assign(bytes);
      waiting.push_back(std::move(piece));
    }
    lock.unlock();
    changed.notify_all();
  }

  void finish() {
    {
      const std::lock_guard lock(mutex);
      ended = true;
    }
    changed.notify_all();
    drawing.join();
    if (!failure.empty()) throw RunFailure(failure);
  }

  // The drawing thread: the pieces in turn, then the last page and the file's end. After a
  // failure the pieces that follow are let go undrawn; the program hears of it at its next send.
  void draw() {
    std::string piece;
    for (bool drawn = false;; drawn = true) {
      {
        std::unique_lock lock(mutex);
        if (drawn) {
          piece.clear();
          spare.push_back(std::move(piece));
        }
        changed.wait(lock, [this] { return !waiting.empty() || ended; });
        if (waiting.empty()) break;  // and so ended
        piece = std::move(waiting.front());
        waiting.pop_front();
      }
      changed.notify_all();  // room for the next piece
      attempt([&] { pages.feed(piece); });
    }
    if (!abandoned) attempt([this] { endFile(); });
  }

  void attempt(const std::function<void()>& step) {
    if (failed) return;
    std::string message;
    try {
      step();
      return;
    } catch (const RunFailure& error) {
      message = error.message();
    } catch (...) {  // nothing may leave the thread; the program sees a failed printer
      message = message::deviceIoError;
    }
    failed = true;
    {
      const std::lock_guard lock(mutex);
      failure = message;
    }
    changed.notify_all();
  }

  void endFile() {
    pages.finish();
    // Bytes that printed nothing (line ends alone) still make a file: one empty form.
    if (document.sheets() == 0) document.beginSheet(form.width, form.height);
    document.finish();
  }

  void place(const paper::PrintedPage& page) {
    const paper::FormPlacer::Placement placement = placer.next();
    if (placement.newSheet) document.beginSheet(placement.sheetWidth, placement.sheetHeight);
    document.drawPage(page, form, placement.slot, offset);
    if (showsOffset)
      document.drawNote(offsetNote(offset), noteColumn, noteLine, form, placement.slot, offset);
  }

  // The drawing thread's own.
  PdfDocument document;
  paper::Stationery form;
  paper::FormPlacer placer;
  paper::PrintOffset offset;
  bool showsOffset;
  paper::PageInterpreter pages;
  bool failed = false;

  // Between the two threads, under `mutex`.
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> waiting;  // bytes not yet drawn, oldest first
  std::vector<std::string> spare;   // drawn pieces, kept for their room
  bool ended = false;               // no bytes follow
  bool abandoned = false;           // and the file gets no end of ours
  std::string failure;              // the first failure's message; empty while none

  std::thread drawing;  // last: it starts when everything it uses is there
};

PdfJobWriter::PdfJobWriter(int fd, PrintStock stock, const paper::PdfSettings& settings,
                           bool showsOffset)
    : state_(std::make_unique<State>(fd, stock, settings, showsOffset)) {}

PdfJobWriter::~PdfJobWriter() = default;

void PdfJobWriter::send(std::string_view bytes) {
  bytes_ += static_cast<long long>(bytes.size());
  state_->send(bytes);
}

void PdfJobWriter::finish() {
  state_->finish();
}

int PdfJobWriter::pages() const {
  return state_->pages.pagesHandedOn();
}

int PdfJobWriter::sheets() const {
  return state_->document.sheets();
}

}  // namespace shelfmark
