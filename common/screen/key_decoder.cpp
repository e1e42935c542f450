#include "common/screen/key_decoder.h"

#include "common/screen/cp437.h"

namespace shelfmark {
namespace {

using Kind = Key::Kind;

constexpr char escape = '\x1B';
constexpr std::size_t longestSequence = 32;  // beyond this, bytes after ESC [ are no key

// What the bytes at the front of the buffer are.
struct Front {
  enum class Status { Key, Refused, Ignored, Incomplete };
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
  if (auto n = functionLetterOf(final)) return keyOf(length, Key::function(*n));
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
  int number = 0;
  bool inFirstNumber = true;
  for (std::size_t i = 2; i < bytes.size() && i < longestSequence; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= '0' && byte <= '9') {
      if (inFirstNumber && number < 1000) number = number * 10 + (byte - '0');
    } else if (byte >= 0x20 && byte <= 0x3F) {
      inFirstNumber = false;  // ';' and the rest of the parameter and intermediate bytes
    } else if (byte >= 0x40 && byte <= 0x7E) {
      return finishSequence(i + 1, number, static_cast<char>(byte));
    } else {
      return ignored(i);  // broken off by a control byte: drop what came before it
    }
  }
  return bytes.size() < longestSequence ? incomplete() : ignored(longestSequence);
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

Front decodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) return incomplete();
  if (bytes[1] == '[') return decodeCsi(bytes);
  if (bytes[1] == 'O') return decodeSs3(bytes);
  return named(1, Kind::Escape);  // Escape, then whatever follows as a key of its own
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

std::optional<DecodedKey> KeyDecoder::next(Clock::time_point now) {
  while (!pending_.empty()) {
    if (pending_[0] == '\n' && afterCarriageReturn_) {  // CR LF: one Enter
      afterCarriageReturn_ = false;
      pending_.erase(0, 1);
      continue;
    }
    Front front = decodeFront(pending_);
    if (front.status == Front::Status::Incomplete) {
      if (now - lastArrival_ < escapeWait) return std::nullopt;
      // Nothing more came: a lone Escape, or a character cut short.
      front = pending_[0] == escape ? named(1, Kind::Escape) : refused(1);
    }
    afterCarriageReturn_ = pending_[0] == '\r';
    pending_.erase(0, front.length);
    if (front.status == Front::Status::Key) return DecodedKey::of(front.key);
    if (front.status == Front::Status::Refused) return DecodedKey::refusal();
  }
  return std::nullopt;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastArrival_ + escapeWait;
}

}  // namespace shelfmark
