#include "common/print/printer.h"

#include <algorithm>

#include "common/print/print_items.h"

namespace shelfmark {

namespace {
constexpr int width = 80;
constexpr unsigned char carriageReturn = 13;
constexpr unsigned char lineFeed = 10;
constexpr unsigned char formFeed = 12;
constexpr unsigned char backspace = 8;
}  // namespace

// One operation's bytes, added to the printer's pending bytes, so that the device gets them in
// large pieces rather than a write per character.
class Printer::Line : public PrintLine {
 public:
  explicit Line(Printer& printer) : printer_(printer) {}
  int currentColumn() const override { return printer_.position_ + 1; }
  void emit(unsigned char c) override { printer_.sendChar(c, printer_.pending_); }
  // Printable characters that end before the line is full go in at once; anything else one by
  // one, for the position and the printer's own line end.
  void emitAll(std::string_view chars) override {
    const bool printable = std::all_of(chars.begin(), chars.end(),
                                       [](char c) { return static_cast<unsigned char>(c) >= 32; });
    if (printable && printer_.position_ + static_cast<int>(chars.size()) < width) {
      printer_.pending_ += chars;
      printer_.position_ += static_cast<int>(chars.size());
      return;
    }
    PrintLine::emitAll(chars);
  }
  void endLine() override {
    printer_.sendChar(carriageReturn, printer_.pending_);
    printer_.sendChar(lineFeed, printer_.pending_);
  }
  void send() { printer_.gathered(); }

 private:
  Printer& printer_;
};

Printer::Printer(PrinterDevice& device, std::function<void()> step, std::size_t gatherBytes)
    : device_(device), step_(std::move(step)), gatherBytes_(gatherBytes) {
  if (gatherBytes_ > 0) pending_.reserve(gatherBytes_ + 2 * width);
}

// Nothing is sent for an operation without bytes, so an empty text does not open the device.
void Printer::gathered() {
  if (!pending_.empty() && pending_.size() >= gatherBytes_) flush();
}

void Printer::flush() {
  if (pending_.empty()) return;
  try {
    device_.send(pending_);
  } catch (...) {
    pending_.clear();
    throw;
  }
  pending_.clear();
}

void Printer::close() {
  try {
    flush();
  } catch (...) {
    device_.close();
    throw;
  }
  device_.close();
}

// A job's bytes are on the device before its end is told, and the next job's bytes after it.
void Printer::beginJob(const PrintJob& job) {
  flush();
  device_.beginJob(job);
}

void Printer::endJob() {
  flush();
  device_.endJob();
}

// A break is acted on between printed lines only: a line stopped half-way would leave the card
// stock or the report page with a line that has no end.
void Printer::watchBreak() {
  if (step_ && position_ == 0) step_();
}

void Printer::printText(std::string_view text) {
  watchBreak();
  Line line(*this);
  printTextItem(line, text);
  line.send();
}

void Printer::printNumber(float value) {
  watchBreak();
  Line line(*this);
  printNumberItem(line, value);
  line.send();
}

void Printer::tab(int n) {
  watchBreak();
  Line line(*this);
  tabItem(line, n);
  line.send();
}

void Printer::spaces(int n) {
  watchBreak();
  Line line(*this);
  spacesItem(line, n);
  line.send();
}

void Printer::endLine() {
  watchBreak();
  Line line(*this);
  line.endLine();
  line.send();
}

void Printer::ejectPage() {
  watchBreak();
  Line line(*this);
  line.emit(formFeed);
  line.endLine();
  line.send();
}

void Printer::sendChar(unsigned char c, std::string& bytes) {
  bytes += static_cast<char>(c);
  if (c >= 32) {
    // The printer ends a full line by itself: the 80th character brings CR LF at once.
    if (++position_ == width) {
      bytes += "\r\n";
      position_ = 0;
    }
  } else if (c == carriageReturn) {
    position_ = 0;
  } else if (c == backspace && position_ > 0) {
    --position_;
  }
}

}  // namespace shelfmark
