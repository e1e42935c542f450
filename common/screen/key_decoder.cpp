#include "common/screen/key_decoder.h"

#include <ostream>

#include "common/screen/cp437.h"

namespace shelfmark {
namespace {

using Kind = Key::Kind;

constexpr char escape = '\x1B';
constexpr char bell = '\x07';
constexpr char cancel = '\x18';
constexpr char substitute = '\x1A';
constexpr std::size_t longestSequence = 32;  // beyond this, bytes after ESC [ are no key

// What the bytes at the front of the buffer are. A control string, and a CSI sequence too long
// for a key, are skipped as their bytes come, so that no part of one is ever taken for keys.
struct Front {
  enum class Status { Key, Refused, Ignored, Incomplete, StringFollows, ParametersFollow };
  Status status;
  std::size_t length = 0;  // bytes taken
  Key key{};
};

Front keyOf(std::size_t length, Key key) {
  return {Front::Status::Key, length, key};
}
Front named(std::size_t length, Kind kind) {
  return keyOf(length, Key::of(kind));
}
Front refused(std::size_t length) {
  return {Front::Status::Refused, length};
}
Front ignored(std::size_t length) {
  return {Front::Status::Ignored, length};
}
Front incomplete() {
  return {Front::Status::Incomplete};
}
Front skipping(Front::Status what, std::size_t length) {
  return {what, length};
}

bool isControl(unsigned char byte) {
  return byte < 0x20;
}

// The cursor keys and Home and End share their final letters between CSI and SS3 forms.
std::optional<Kind> cursorKeyOf(char final) {
  static constexpr struct {
    char final;
    Kind kind;
  } table[] = {{'A', Kind::Up},   {'B', Kind::Down}, {'C', Kind::Right},
               {'D', Kind::Left}, {'H', Kind::Home}, {'F', Kind::End}};
  for (const auto& entry : table) {
    if (entry.final == final) return entry.kind;
  }
  return std::nullopt;
}

// F1 to F4 as xterm sends them: SS3 P to S, or CSI 1 ; modifiers P to S.
std::optional<int> functionLetterOf(char final) {
  if (final >= 'P' && final <= 'S') return final - 'P' + 1;
  return std::nullopt;
}

// The keys of the form CSI number ~ (vt220 style, xterm and tmux alike; 7 and 8 from rxvt).
std::optional<Key> tildeKeyOf(int number) {
  static const struct {
    int number;
    Key key;
  } table[] = {
      {1, Key::of(Kind::Home)}, {2, Key::of(Kind::Insert)}, {3, Key::of(Kind::Delete)},
      {4, Key::of(Kind::End)},  {5, Key::of(Kind::PageUp)}, {6, Key::of(Kind::PageDown)},
      {7, Key::of(Kind::Home)}, {8, Key::of(Kind::End)},    {11, Key::function(1)},
      {12, Key::function(2)},   {13, Key::function(3)},     {14, Key::function(4)},
      {15, Key::function(5)},   {17, Key::function(6)},     {18, Key::function(7)},
      {19, Key::function(8)},   {20, Key::function(9)},     {21, Key::function(10)},
      {23, Key::function(11)},  {24, Key::function(12)},
  };
  for (const auto& entry : table) {
    if (entry.number == number) return entry.key;
  }
  return std::nullopt;
}

Front finishSequence(std::size_t length, int number, char final) {
  if (auto kind = cursorKeyOf(final)) return named(length, *kind);
  // F1 to F4 have no number or 1 before their modifiers; CSI row ; column R is the terminal's
  // report of where its cursor is.
  if (auto n = functionLetterOf(final); n && number <= 1) return keyOf(length, Key::function(*n));
  if (final == '~') {
    if (auto key = tildeKeyOf(number)) return keyOf(length, *key);
  }
  return ignored(length);  // a key we have no use for (Shift-Tab, F13, a paste marker, ...)
}

// ESC [ parameters intermediates final; the modifiers after ';' do not change the key.
Front decodeCsi(std::string_view bytes) {
  if (bytes.size() < 3) return incomplete();
  if (bytes[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
    if (bytes.size() < 4) return incomplete();
    if (bytes[3] >= 'A' && bytes[3] <= 'E') return keyOf(4, Key::function(bytes[3] - 'A' + 1));
    return ignored(4);
  }
  // A private marker (< = > ?) opens the terminal's replies (device attributes, modes), never
  // a key.
  const bool reply = bytes[2] >= '<' && bytes[2] <= '?';
  int number = 0;
  bool inFirstNumber = true;
  for (std::size_t i = 2; i < bytes.size() && i < longestSequence; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= '0' && byte <= '9') {
      if (inFirstNumber && number < 1000) number = number * 10 + (byte - '0');
    } else if (byte >= 0x20 && byte <= 0x3F) {
      inFirstNumber = false;  // ';' and the rest of the parameter and intermediate bytes
    } else if (byte >= 0x40 && byte <= 0x7E) {
      if (reply) return ignored(i + 1);
      return finishSequence(i + 1, number, static_cast<char>(byte));
    } else {
      return ignored(i);  // broken off by a control byte: drop what came before it
    }
  }
  if (bytes.size() < longestSequence) return incomplete();
  return skipping(Front::Status::ParametersFollow, longestSequence);  // a long reply
}

// ESC O final, with modifier digits before the final in some terminals.
Front decodeSs3(std::string_view bytes) {
  for (std::size_t i = 2; i < bytes.size() && i < 8; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if ((byte >= '0' && byte <= '9') || byte == ';') continue;
    if (byte == 'M') return named(i + 1, Kind::Enter);  // the keypad's Enter
    if (byte >= 0x40 && byte <= 0x7E) return finishSequence(i + 1, 0, static_cast<char>(byte));
    return ignored(i);
  }
  return bytes.size() < 8 ? incomplete() : ignored(8);
}

// OSC, DCS, SOS, PM and APC: strings that end at BEL or ESC \, sent by terminals in reply to
// queries or passed on by a paste.
bool opensControlString(char byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

// Alt plus a character sends ESC and the character: a key the programs have no use for, and
// the character must not be typed.
Front decodeAltCharacter(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[1]);
  if (lead < 0x80) return ignored(2);
  const std::size_t length = static_cast<std::size_t>(utf8SequenceLength(lead));
  std::size_t i = 2;
  while (i < bytes.size() && i < 1 + length &&
         (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) {
    ++i;
  }
  if (i == bytes.size() && i < 1 + length) return incomplete();
  return ignored(i);
}

Front decodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) return incomplete();
  if (bytes[1] == '[') return decodeCsi(bytes);
  if (bytes[1] == 'O') return decodeSs3(bytes);
  if (opensControlString(bytes[1])) return skipping(Front::Status::StringFollows, 2);
  // Escape, then another Escape or a control key as a key of its own.
  if (bytes[1] == escape || isControl(static_cast<unsigned char>(bytes[1]))) {
    return named(1, Kind::Escape);
  }
  return decodeAltCharacter(bytes);
}

// What an incomplete front is when nothing more has come: a lone Escape is the Escape key; a
// sequence begun is dropped whole (ESC [ or ESC O alone are Alt plus [ or O), and one that has
// parameters already goes on being skipped, as the rest of a reply may still come; a
// character cut short is refused.
Front settle(std::string_view bytes) {
  if (bytes[0] != escape) return refused(1);
  if (bytes.size() == 1) return named(1, Kind::Escape);
  if (bytes[1] == '[' && bytes.size() > 2) {
    return skipping(Front::Status::ParametersFollow, bytes.size());
  }
  return ignored(bytes.size());
}

Front decodeUtf8Character(std::string_view bytes) {
  const int length = utf8SequenceLength(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return refused(1);
  for (std::size_t i = 1; i < bytes.size() && i < static_cast<std::size_t>(length); ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return refused(i);
  }
  if (bytes.size() < static_cast<std::size_t>(length)) return incomplete();
  const auto character = decodeUtf8(bytes.substr(0, length));
  if (!character) return refused(length);
  if (auto byte = cp437FromTyped(*character)) return keyOf(length, Key::character(*byte));
  return refused(length);
}

Front decodeFront(std::string_view bytes) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  switch (byte) {
    case escape:
      return decodeEscape(bytes);
    case '\r':
    case '\n':
      return named(1, Kind::Enter);
    case 127:
    case 8:
      return named(1, Kind::Backspace);  // the Backspace key sends either
    case '\t':
      return named(1, Kind::Tab);
    case 3:
      return named(1, Kind::Break);  // Control plus C
    default:
      break;
  }
  // Control plus a letter is a key with a character, as on the PC keyboard: it ends a key
  // wait; the line editor refuses it. Byte 0 has no character of its own.
  if (byte == 0) return refused(1);
  if (byte < 0x80) return keyOf(1, Key::character(byte));
  return decodeUtf8Character(bytes);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Clock::time_point now) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastArrival_ = now;
}

// The bytes of a control string up to its end: BEL, ESC \, or CAN or SUB, which cancel it.
// Another ESC ends it too and begins a sequence of its own; so does any other control byte,
// which no string holds, so that a keyboard never seems dead after a stray ESC ].
bool KeyDecoder::skipControlString(Clock::time_point now) {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const auto byte = static_cast<unsigned char>(pending_[i]);
    if (byte == bell || byte == cancel || byte == substitute) return endSkip(i + 1);
    if (byte == escape) {
      if (i + 1 == pending_.size()) {
        pending_.erase(0, i);
        if (now - lastArrival_ < escapeWait) return false;
        return endSkip(0);  // the ESC alone: the Escape key
      }
      return endSkip(pending_[i + 1] == '\\' ? i + 2 : i);
    }
    if (isControl(byte)) return endSkip(i);
  }
  pending_.clear();
  return false;
}

// The parameters of a CSI sequence too long for a key, up to its final byte, or up to a byte
// that breaks it off.
bool KeyDecoder::skipParameters() {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const auto byte = static_cast<unsigned char>(pending_[i]);
    if (byte >= 0x40 && byte <= 0x7E) return endSkip(i + 1);
    if (byte < 0x20 || byte > 0x3F) return endSkip(i);
  }
  pending_.clear();
  return false;
}

bool KeyDecoder::endSkip(std::size_t length) {
  pending_.erase(0, length);
  skip_ = Skip::nothing;
  return true;
}

std::optional<DecodedKey> KeyDecoder::next(Clock::time_point now) {
  while (!pending_.empty()) {
    if (skip_ != Skip::nothing) {
      afterCarriageReturn_ = false;
      const bool ended = skip_ == Skip::controlString ? skipControlString(now) : skipParameters();
      if (!ended) return std::nullopt;
      continue;
    }
    if (pending_[0] == '\n' && afterCarriageReturn_) {  // CR LF: one Enter
      afterCarriageReturn_ = false;
      pending_.erase(0, 1);
      continue;
    }
    Front front = decodeFront(pending_);
    if (front.status == Front::Status::Incomplete) {
      if (now - lastArrival_ < escapeWait) return std::nullopt;
      front = settle(pending_);  // nothing more came
    }
    afterCarriageReturn_ = pending_[0] == '\r';
    pending_.erase(0, front.length);
    if (front.status == Front::Status::StringFollows) skip_ = Skip::controlString;
    if (front.status == Front::Status::ParametersFollow) skip_ = Skip::parameters;
    if (front.status == Front::Status::Key) return DecodedKey::of(front.key);
    if (front.status == Front::Status::Refused) return DecodedKey::refusal();
  }
  return std::nullopt;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastArrival_ + escapeWait;
}

std::ostream& operator<<(std::ostream& out, const DecodedKey& key) {
  if (key.refused) return out << "<refused>";
  return out << key.key;
}

}  // namespace shelfmark
