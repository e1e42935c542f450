#pragma once
// What the console needs of a terminal: show the screen, hand over keys, sound the bell.
// The real tty and the scripted test terminal implement it.

#include <chrono>
#include <optional>

#include "common/screen/keys.h"
#include "common/screen/screen.h"

namespace shelfmark {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings what the user sees up to date with `screen` (cells and cursor).
  virtual void show(const Screen& screen) = 0;
  // The next key; with wait == false only a key already typed, else nothing. A real terminal
  // raises TerminationRequest here after SIGHUP or SIGTERM.
  virtual std::optional<Key> nextKey(bool wait) = 0;
  virtual void bell() = 0;
  // The short pause of the failure report before type-ahead is discarded.
  virtual void pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace shelfmark
