#pragma once
// The keyboard as a program reads it: the keys typed ahead wait here in the order typed, and a
// Control plus Break among them stops the program at the next look. The console reads its keys
// through it, and so does the watch of a printer that takes no byte, which must not call the
// console: the console may be waiting for a key when the printer stalls.

#include <deque>
#include <optional>

#include "common/screen/keys.h"
#include "common/screen/screen.h"
#include "common/screen/terminal.h"

namespace shelfmark {

class Keyboard {
 public:
  explicit Keyboard(Terminal& terminal) : terminal_(terminal) {}

  // Takes every key the terminal holds; BreakRequest, the keys typed ahead forgotten, when a
  // break is among them.
  void checkBreak();
  std::optional<Key> takeTypedAhead();  // the oldest key typed ahead, if any
  // A key typed ahead, or else the next one typed, with `screen` on view while it is waited for.
  // BreakRequest when that key is Control plus Break.
  Key waitForKey(const Screen& screen);
  void discardTypeAhead();  // forgets the keys typed ahead, the terminal's waiting ones too

 private:
  Terminal& terminal_;
  std::deque<Key> typeAhead_;  // typed but not yet taken
};

}  // namespace shelfmark
