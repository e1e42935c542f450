#include "common/runtime/printing_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/run_failure.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"

namespace shelfmark {
namespace {

using namespace std::chrono_literals;

class PrintingWatchTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Console console{terminal};
  TerminalWatch watch{console};
};

// The watch keeps the keys typed before a break for the console, and draws what the program
// has drawn, without a call of the console.
TEST_F(PrintingWatchTest, TheTerminalWatchDrawsTheScreenAndKeepsTheKeysTypedAhead) {
  console.printText("Now printing");
  terminal.typeAhead("ab");
  watch();
  EXPECT_EQ(terminal.shown().text(), "Now printing\n");
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), "b");
  terminal.typeAhead("c<c-c>");
  EXPECT_THROW(watch(), BreakRequest);
  EXPECT_EQ(console.pollKey(), "") << "a break forgets the keys typed before it";
}

TEST_F(PrintingWatchTest, BeforeAKeyWaitTheGatheredLinesGoToTheDevice) {
  MemoryPrinterDevice device;
  Printer printer(device, {}, 1000);
  flushBeforeKeyWaits(console, printer);
  printer.printText("a card");
  printer.endLine();
  EXPECT_EQ(device.bytes, "");
  terminal.type("k<enter>");
  console.waitForKey();
  EXPECT_EQ(device.bytes, "a card\r\n");
  printer.printText("another");
  (void)console.askLine();
  EXPECT_EQ(device.bytes, "a card\r\nanother");
}

// Between printed lines the terminal is looked at once every `interval` of the clock, the clock
// read every 16th line, and at once for a break signal.
TEST_F(PrintingWatchTest, BetweenLinesTheWatchKeepsItsPace) {
  struct Case {
    const char* what;
    std::chrono::microseconds perLine;  // the clock's move at each line
    int signalAtLine;                   // 0: no break signal
    int looks;                          // in 100 lines
  };
  const Case cases[] = {
      {"a clock that stands still", 0us, 0, 1},   // line 16 only
      {"a line of 1 ms", 1000us, 0, 6},           // lines 16, 32, ... 96: 16 ms apart
      {"a line of 100 us", 100us, 0, 2},          // lines 16 and 80: 5 ms on
      {"a signal between readings", 0us, 40, 2},  // line 16, then line 40 at once
  };
  for (const Case& c : cases) {
    LineWatchPace::Clock::time_point now{};
    int line = 0;
    int looks = 0;
    console.printText("x");
    const std::function<void()> step = printedLineWatch(
        watch,
        {.now = [&] { return now; }, .breakSignalled = [&] { return line == c.signalAtLine; }});
    for (line = 1; line <= 100; ++line) {
      now += c.perLine;
      terminal.show(Screen{});
      step();
      if (terminal.shown().text() != Screen{}.text()) ++looks;
    }
    EXPECT_EQ(looks, c.looks) << c.what;
  }
}

}  // namespace
}  // namespace shelfmark
