/*
 * Ties printer flushes to key waits, and paces terminal looks by counters kept inside the returned
 * closure.
 */
#include "common/runtime/printing_watch.h"

#include <utility>

namespace shelfmark {

void flushBeforeKeyWaits(Console& console, Printer& printer) {
  // Captured by reference, so the printer must outlive this hook.
  console.setBeforeKeyWait([&printer] { printer.flush(); });
}

std::function<void()> printedLineWatch(TerminalWatch watch, LineWatchPace pace) {
  return [watch, pace = std::move(pace), next = LineWatchPace::Clock::time_point{},
          lines = 0u]() mutable {
    const auto signalled = [&pace] { return pace.breakSignalled && pace.breakSignalled(); };
    if (++lines % pace.linesPerClockReading != 0 && !signalled()) return;
    const LineWatchPace::Clock::time_point now = pace.now();
    if (now < next && !signalled()) return;
    next = now + pace.interval;
    watch();
  };
}

}  // namespace shelfmark
