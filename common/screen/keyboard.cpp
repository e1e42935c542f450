/*
 * Queues the terminal's waiting keys and hands them out oldest first; a break met while polling or
 * waiting leaves as a BreakRequest exception.
 */
#include "common/screen/keyboard.h"

#include <algorithm>

#include "common/run_failure.h"

namespace shelfmark {

void Keyboard::checkBreak() {
  while (std::optional<Key> key = terminal_.nextKey(false)) typeAhead_.push_back(*key);
  auto isBreak = [](const Key& key) { return key.kind == Key::Kind::Break; };
  // The whole queue is searched, so a break behind unread keys still counts. Clearing before the
  // throw keeps the next call from finding the same break again.
  if (std::any_of(typeAhead_.begin(), typeAhead_.end(), isBreak)) {
    typeAhead_.clear();
    throw BreakRequest{};
  }
}

std::optional<Key> Keyboard::takeTypedAhead() {
  if (typeAhead_.empty()) return std::nullopt;
  Key key = typeAhead_.front();
  typeAhead_.pop_front();
  return key;
}

// The screen is brought up to date before each wait: the user answers what is on view.
Key Keyboard::waitForKey(const Screen& screen) {
  if (std::optional<Key> key = takeTypedAhead()) return *key;
  for (;;) {
    terminal_.show(screen);
    if (std::optional<Key> key = terminal_.nextKey(true)) {
      if (key->kind == Key::Kind::Break) throw BreakRequest{};
      return *key;
    }
  }
}

void Keyboard::discardTypeAhead() {
  while (terminal_.nextKey(false)) {
  }
  typeAhead_.clear();
}

}  // namespace shelfmark
