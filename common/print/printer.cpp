#include "common/print/printer.h"

#include "common/print/print_items.h"

namespace shelfmark {

namespace {
constexpr int width = 80;
constexpr unsigned char carriageReturn = 13;
constexpr unsigned char lineFeed = 10;
constexpr unsigned char formFeed = 12;
constexpr unsigned char backspace = 8;
}  // namespace

// One operation's bytes, gathered so that the device gets them in one piece rather than a
// write per character.
class Printer::Line : public PrintLine {
 public:
  explicit Line(Printer& printer) : printer_(printer) {}
  int currentColumn() const override { return printer_.position_ + 1; }
  void emit(unsigned char c) override { printer_.sendChar(c, bytes_); }
  void endLine() override {
    printer_.sendChar(carriageReturn, bytes_);
    printer_.sendChar(lineFeed, bytes_);
  }
  // Nothing is sent for an operation without bytes, so an empty text does not open the device.
  void send() {
    if (!bytes_.empty()) printer_.device_.send(bytes_);
  }

 private:
  Printer& printer_;
  std::string bytes_;
};

Printer::Printer(PrinterDevice& device, std::function<void()> step)
    : device_(device), step_(std::move(step)) {}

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
