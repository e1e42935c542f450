#include "common/console/console.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/console/answer.h"
#include "common/print/print_items.h"
#include "common/run_failure.h"
#include "common/screen/line_editor.h"

namespace shelfmark {

namespace {

// The screen's print line: the cursor column, with the pending wrap at 81, and the bell for
// character 7, which takes no column.
class CursorLine : public PrintLine {
 public:
  CursorLine(Screen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}
  int currentColumn() const override { return screen_.column(); }
  void emit(unsigned char c) override {
    if (c == 7) {
      terminal_.bell();
    } else {
      screen_.put(c);
    }
  }
  void endLine() override { screen_.endLine(); }

 private:
  Screen& screen_;
  Terminal& terminal_;
};

// Where the line being typed stands on the screen. The text runs on from the cursor where
// typing began and wraps over as many rows as it needs; when it needs a row below 24 the window
// scrolls, taking the start of the text up with it.
class EchoArea {
 public:
  explicit EchoArea(Screen& screen)
      : screen_(screen), startRow_(screen.row()), startOffset_(screen.column() - 1) {}

  int startColumn() const { return startOffset_ + 1; }

  void draw(const std::string& text, std::size_t cursor) {
    makeRoom(text, cursor);
    for (std::size_t i = 0; i < text.size(); ++i) {
      setCell(offset(i), static_cast<unsigned char>(text[i]));
    }
    for (std::size_t i = text.size(); i < shown_; ++i) setCell(offset(i), ' ');
    shown_ = text.size();
    placeCursor(text, cursor);
  }

 private:
  // Cells are counted from column 1 of the start row.
  int offset(std::size_t index) const { return startOffset_ + static_cast<int>(index); }
  int rowOf(int cell) const { return startRow_ + cell / Screen::columns; }
  int columnOf(int cell) const { return cell % Screen::columns + 1; }
  void setCell(int cell, unsigned char c) { screen_.setCell(rowOf(cell), columnOf(cell), c); }

  // A cursor after a last character in column 80 stands at column 81 of that row, as after
  // printing, so that ending the line does not leave an empty row; it needs no row of its own.
  bool pendingWrap(const std::string& text, std::size_t cursor) const {
    int cell = offset(cursor);
    return cursor == text.size() && cell > 0 && cell % Screen::columns == 0;
  }

  void makeRoom(const std::string& text, std::size_t cursor) {
    int lowest = pendingWrap(text, cursor) ? offset(cursor) - 1 : offset(cursor);
    if (!text.empty()) lowest = std::max(lowest, offset(text.size() - 1));
    while (rowOf(lowest) > Screen::windowRows) {
      screen_.scrollUp();
      --startRow_;
    }
  }

  void placeCursor(const std::string& text, std::size_t cursor) {
    int cell = offset(cursor);
    if (!pendingWrap(text, cursor)) {
      screen_.locate(rowOf(cell), columnOf(cell));
      return;
    }
    // Column 81 is reached only by writing column 80: write its own character again.
    int row = rowOf(cell - 1);
    screen_.locate(row, Screen::columns);
    screen_.put(screen_.cell(row, Screen::columns));
  }

  Screen& screen_;
  int startRow_;           // the row where typing began, moved up as the window scrolls
  int startOffset_;        // cells before the first typed character on that row (0..80)
  std::size_t shown_ = 0;  // characters drawn so far, blanked again when the text shrinks
};

}  // namespace

Console::Console(Terminal& terminal) : terminal_(terminal), keyboard_(terminal) {}

void Console::clearScreen() {
  checkBreak();
  screen_.clear();
}

void Console::locate(int row, int column) {
  checkBreak();
  if (row < 1 || row > Screen::windowRows || column < 1 || column > Screen::columns) {
    throw RunFailure(message::illegalFunctionCall);
  }
  screen_.locate(row, column);
}

void Console::printText(std::string_view text) {
  checkBreak();
  CursorLine line(screen_, terminal_);
  printTextItem(line, text);
}

void Console::printNumber(float value) {
  checkBreak();
  CursorLine line(screen_, terminal_);
  printNumberItem(line, value);
}

void Console::tab(int n) {
  checkBreak();
  CursorLine line(screen_, terminal_);
  tabItem(line, n);
}

void Console::spaces(int n) {
  checkBreak();
  CursorLine line(screen_, terminal_);
  spacesItem(line, n);
}

void Console::endLine() {
  checkBreak();
  screen_.endLine();
}

void Console::bell() {
  checkBreak();
  terminal_.bell();
}

std::vector<Value> Console::ask(std::span<const ItemKind> kinds) {
  return ask(kinds, nullptr);
}

std::vector<Value> Console::ask(std::span<const ItemKind> kinds, AnswerCheck accepts) {
  for (;;) {
    printText("? ");
    std::string line = readLine();
    endLine();
    Answer answer = splitAnswer(line, kinds);
    if (answer.outcome == Answer::Outcome::Valid && accepts && !accepts(answer.values)) {
      answer.outcome = Answer::Outcome::Invalid;
    }
    if (answer.outcome == Answer::Outcome::Valid) return std::move(answer.values);
    if (answer.outcome == Answer::Outcome::Overflow) {
      printText("Overflow");
      endLine();
    }
    endLine();
    printText("Redo from start");
    endLine();
  }
}

std::string Console::askText() {
  const ItemKind kinds[] = {ItemKind::Text};
  return textOf(ask(kinds)[0]);
}

float Console::askNumber() {
  const ItemKind kinds[] = {ItemKind::Number};
  return numberOf(ask(kinds)[0]);
}

std::string Console::askLine() {
  checkBreak();
  std::string line = readLine();
  endLine();
  return line;
}

std::string Console::pollKey() {
  checkBreak();
  const std::optional<Key> key = keyboard_.takeTypedAhead();
  return key ? pollKeyText(*key) : "";
}

void Console::waitForKey() {
  checkBreak();
  beforeKeyWait();
  keyboard_.waitForKey(screen_);
}

void Console::hideKeyLine() {
  checkBreak();  // row 25 is never drawn, so there is nothing to hide
}

void Console::endProgram() {
  checkBreak();
  throw ProgramEnd{};
}

void Console::checkBreak() {
  refuseCallFromHook();
  keyboard_.checkBreak();
}

void Console::discardTypeAhead() {
  refuseCallFromHook();
  keyboard_.discardTypeAhead();
}

void Console::pause(std::chrono::milliseconds duration) {
  refuseCallFromHook();
  terminal_.show(screen_);
  terminal_.pause(duration);
}

void Console::show() {
  refuseCallFromHook();
  terminal_.show(screen_);
}

// The hook runs in the middle of a key wait: a call of the console from it would act on a
// console half-way through one of its own steps, so none is taken.
void Console::beforeKeyWait() {
  if (!beforeKeyWait_) return;
  inHook_ = true;
  try {
    beforeKeyWait_();
  } catch (...) {
    inHook_ = false;
    throw;
  }
  inHook_ = false;
}

void Console::refuseCallFromHook() const {
  if (inHook_) throw std::logic_error("the console was called from its own key wait's hook");
}

std::string Console::readLine() {
  beforeKeyWait();
  EchoArea echo(screen_);
  LineEditor editor(echo.startColumn());
  for (;;) {
    checkBreak();
    LineEditor::Step step = editor.feed(keyboard_.waitForKey(screen_));
    if (step == LineEditor::Step::Bell) terminal_.bell();
    if (step == LineEditor::Step::Done) {
      echo.draw(editor.text(), editor.text().size());  // the line ends after its last character
      return editor.text();
    }
    echo.draw(editor.text(), editor.cursor());
  }
}

}  // namespace shelfmark
