#pragma once
// The one place where the bytes a terminal sends for keys become named keys. Pure: bytes and the
// time they arrived go in, keys come out, so the lone Escape is decided by data, not by a clock.

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "common/screen/keys.h"

namespace shelfmark {

// One key the bytes stood for, or a refused one: a character without a code page 437 form, a
// NUL byte, bytes that are no UTF-8. A refused key sounds the bell.
struct DecodedKey {
  bool refused = false;  // true: no key, only the bell
  Key key;               // the key when not refused

  static DecodedKey of(Key k) { return {false, k}; }
  static DecodedKey refusal() { return {true, Key{}}; }
  bool operator==(const DecodedKey&) const = default;
};

// A decoded key shows as its key's name (keyName), a refused one as <refused>.
std::ostream& operator<<(std::ostream& out, const DecodedKey& key);

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // How long an Escape waits for the rest of its sequence before it is the Escape key itself.
  // The bytes of one key press come in one write, so this only needs to cover a slow line.
  static constexpr std::chrono::milliseconds escapeWait{100};

  void feed(std::string_view bytes, Clock::time_point now);

  // The next key whose bytes are complete. An Escape that has had no following byte for
  // escapeWait by `now` is the Escape key; a sequence cut short is no key. Control strings
  // (OSC, DCS, SOS, PM, APC), the terminal's replies and Alt plus a character give no key.
  std::optional<DecodedKey> next(Clock::time_point now);

  // When next() will turn the bytes it holds into a key without further bytes; none when it
  // holds none.
  std::optional<Clock::time_point> deadline() const;

  // True when the bytes not yet decoded hold a Control plus C, whatever keys come before it.
  bool holdsBreak() const { return pending_.find('\x03') != std::string::npos; }

 private:
  // The bytes being skipped: a control string, or the parameters of a long CSI sequence.
  enum class Skip { nothing, controlString, parameters };
  bool skipControlString(Clock::time_point now);  // true when the string has ended
  bool skipParameters();                          // true when the sequence has ended
  bool endSkip(std::size_t length);               // drops `length` bytes; true

  Skip skip_ = Skip::nothing;
  std::string pending_;               // bytes not yet decoded
  Clock::time_point lastArrival_{};   // when the last bytes came
  bool afterCarriageReturn_ = false;  // a LF right after a CR is the same line end
};

}  // namespace shelfmark
