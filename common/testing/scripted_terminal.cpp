#include "common/testing/scripted_terminal.h"

namespace shelfmark {

std::size_t ScriptedTerminal::type(std::string_view script) {
  // Each key of the script before these takes a wait of its own.
  const std::size_t firstWait = waits.size() + script_.size();
  for (const Key& key : parseKeys(script)) script_.push_back(key);
  return firstWait;
}

void ScriptedTerminal::typeAhead(std::string_view script) {
  for (const Key& key : parseKeys(script)) ready_.push_back(key);
}

std::optional<Key> ScriptedTerminal::nextKey(bool wait) {
  if (breakRaised_.exchange(false)) return Key::of(Key::Kind::Break);
  if (!ready_.empty()) {
    Key key = ready_.front();
    ready_.pop_front();
    return key;
  }
  if (!wait) return std::nullopt;
  // The scripted user types the next key only when the program waits for one, so each wait
  // records the screen the user saw, the last one too when the script has no key left for it.
  waits.push_back(shown_.text());
  if (onWait) onWait(waits.size() - 1);
  if (breakRaised_.exchange(false)) return Key::of(Key::Kind::Break);
  if (script_.empty()) throw ScriptEnded{};
  Key key = script_.front();
  script_.pop_front();
  return key;
}

}  // namespace shelfmark
