#pragma once
// The two points where printing meets the terminal, both kept here: before a key wait every line
// the printer has gathered goes to the device, and between printed lines a break is looked for
// and the screen brought up to date. A device that takes no byte, at either point, is watched
// as between lines. That watch never calls the console, which may be in the middle of a key
// wait when the printer stalls: it looks at the keyboard and draws the screen on the terminal.

#include <chrono>
#include <functional>

#include "common/console/console.h"
#include "common/print/printer.h"
#include "common/screen/keyboard.h"
#include "common/screen/screen.h"
#include "common/screen/terminal.h"

namespace shelfmark {

// Before every key wait and keyboard question of `console`, `printer` hands its gathered lines
// to the device, so that whoever answers has every line printed before the question in hand.
void flushBeforeKeyWaits(Console& console, Printer& printer);

// A look at the terminal: BreakRequest when Control plus Break was typed (the keys typed before
// it are kept for the console), else the screen the program has drawn put on view.
class TerminalWatch {
 public:
  explicit TerminalWatch(Console& console)
      : keyboard_(console.keyboard()), terminal_(console.terminal()), screen_(console.screen()) {}
  void operator()() const {
    keyboard_.checkBreak();
    terminal_.show(screen_);
  }

 private:
  Keyboard& keyboard_;
  Terminal& terminal_;
  const Screen& screen_;
};

// How often the watch between printed lines looks. A read and a redraw before every line cost
// more than the printing itself; every few milliseconds, a break still shows well within a
// tenth of a second.
struct LineWatchPace {
  using Clock = std::chrono::steady_clock;
  std::function<Clock::time_point()> now = Clock::now;
  std::function<bool()> breakSignalled = {};  // a break looked at at once; none when empty
  std::chrono::milliseconds interval{5};
  unsigned linesPerClockReading = 16;  // a line takes well under a microsecond to print
};

// The printer's step before each printed line: `watch` at the pace of `pace`.
std::function<void()> printedLineWatch(TerminalWatch watch, LineWatchPace pace = {});

}  // namespace shelfmark
