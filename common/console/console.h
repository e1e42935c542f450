#pragma once
// The console service: the 80 x 25 screen and the keyboard, with every print item, the keyboard
// question and its complaints. The screen is a model; the terminal only shows it.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen/keyboard.h"
#include "common/screen/keys.h"
#include "common/screen/screen.h"
#include "common/screen/terminal.h"
#include "common/values.h"

namespace shelfmark {

class Console {
 public:
  explicit Console(Terminal& terminal);

  void clearScreen();
  void locate(int row, int column);
  void printText(std::string_view text);
  void printNumber(float value);
  void tab(int n);
  void spaces(int n);
  void endLine();
  void bell();

  // The question with the "? " prompt; asks again ("Redo from start") until the answer fits.
  std::vector<Value> ask(std::span<const ItemKind> kinds);
  // The same, where an answer that fits but that `accepts` refuses is asked again as well.
  using AnswerCheck = bool (*)(std::span<const Value> values);
  std::vector<Value> ask(std::span<const ItemKind> kinds, AnswerCheck accepts);
  std::string askText();  // ask for one text item
  float askNumber();      // ask for one number item
  std::string askLine();  // the whole line as typed, no prompt

  std::string pollKey();           // the next waiting key's text, or "" when none is waiting
  void waitForKey();               // until any key; the key is consumed and not shown
  void hideKeyLine();              // row 25 stays blank
  [[noreturn]] void endProgram();  // the normal end; the program runner closes the files

  // Raises BreakRequest when Control plus Break has been pressed; called at every step.
  void checkBreak();
  void discardTypeAhead();  // forgets keys typed ahead (the failure report does this)
  void pause(std::chrono::milliseconds duration);
  void show();  // brings the terminal up to date now

  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }
  Keyboard& keyboard() { return keyboard_; }
  // Done before every key wait and keyboard question (the runtime flushes the printer there).
  // The hook may not call the console back: the console is in the middle of the wait, and any
  // call of it meanwhile raises std::logic_error.
  void setBeforeKeyWait(std::function<void()> hook) { beforeKeyWait_ = std::move(hook); }

 private:
  std::string readLine();  // the line editor on the screen, ended by Enter
  void beforeKeyWait();    // the hook, with the console closed to calls meanwhile
  void refuseCallFromHook() const;

  Terminal& terminal_;
  Screen screen_;      // what the programs have drawn
  Keyboard keyboard_;  // the keys typed ahead
  std::function<void()> beforeKeyWait_;
  bool inHook_ = false;  // beforeKeyWait_ is running
};

}  // namespace shelfmark
