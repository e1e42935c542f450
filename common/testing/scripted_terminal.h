#pragma once
// A terminal for tests: keys come from a script, the screen is kept as a value.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen/terminal.h"

namespace shelfmark {

// Raised when the program waits for a key and the script has none left: it ends a scenario.
struct ScriptEnded {};

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string_view script = "") { type(script); }

  // Keys typed one at a time, each when the program waits for a key (notation of parseKeys).
  // Returns the number of the wait that takes the first of them (its index in `waits`, as long
  // as no break is raised before it), so that a test names the screen shown before an answer
  // instead of counting keys.
  std::size_t type(std::string_view script);
  // Keys already in the type-ahead buffer: a poll sees them at once.
  void typeAhead(std::string_view script);

  void show(const Screen& screen) override { shown_ = screen; }
  std::optional<Key> nextKey(bool wait) override;
  void bell() override { ++bells; }
  void pause(std::chrono::milliseconds) override { ++pauses; }

  // Control plus Break as SIGINT brings it, from any thread: the next key read, a wait or a
  // poll, is the Break key, ahead of every typed key.
  void raiseBreak() { breakRaised_ = true; }

  const Screen& shown() const { return shown_; }
  // The screen text (Screen::text) each time the program waited for a typed key, in order.
  std::vector<std::string> waits;
  int bells = 0;   // times the bell sounded
  int pauses = 0;  // times the console paused
  // Called at each wait with its number (counted from 0), before the key is taken; a test may
  // raise a break there.
  std::function<void(std::size_t)> onWait;

 private:
  std::deque<Key> script_;  // released one by one on waiting reads
  std::deque<Key> ready_;   // typed ahead
  Screen shown_;
  std::atomic<bool> breakRaised_ = false;
};

}  // namespace shelfmark
