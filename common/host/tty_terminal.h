#pragma once
// The real terminal: raw keyboard, the 80 x 25 screen at the top left of the alternate screen,
// and the way back to the terminal as it was on every way out.

#include <unistd.h>

#include <string>

#include "common/screen/key_decoder.h"
#include "common/screen/terminal.h"

namespace shelfmark {

class TtyTerminal : public Terminal {
 public:
  // Takes over the terminal: raw mode, alternate screen. Throws std::runtime_error when
  // `input` is not a terminal. Installs the signal handlers.
  explicit TtyTerminal(int input = STDIN_FILENO, int output = STDOUT_FILENO);
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  void show(const Screen& screen) override;
  std::optional<Key> nextKey(bool wait) override;
  void bell() override;
  void pause(std::chrono::milliseconds duration) override;

  // Gives the terminal back as it was (main screen, cooked mode); later calls do nothing.
  void restore();

 private:
  void draw(const Screen& screen);
  void waitUntilLargeEnough();
  void readWaitingBytes();
  void waitForBytes();
  void throwIfTerminating();
  void writeAll(const std::string& bytes);

  int input_;                // the keyboard side of the terminal
  int output_;               // the screen side
  KeyDecoder decoder_;       // bytes read but not yet keys
  Screen shown_;             // what the terminal shows now, when shownValid_
  bool shownValid_ = false;  // false: the next draw starts from a cleared screen
  int shownRow_ = 0;         // the cursor as last placed; 0 when unknown
  int shownColumn_ = 0;
  Screen latest_;  // the last screen asked for: redrawn after a resize
};

// Whether standard input and output are both a terminal, as a TtyTerminal needs.
bool onInteractiveTerminal();

// Restores the terminal that a TtyTerminal took over, from anywhere: a signal handler, exit,
// std::terminate. Async-signal-safe; does nothing when no terminal is taken over.
void restoreTerminalAtOnce();

}  // namespace shelfmark
