/*
 * Turns keys into text and back, in two unrelated forms: the strings of pollKeyText, and the
 * bracketed script notation. parseKeys and keyName share one name table, so an entry there is both
 * read and written; the names of function keys are worked out from their number instead. The table
 * is constant and built on first use, and nothing else is kept between calls.
 */
#include "common/screen/keys.h"

#include <array>
#include <ostream>
#include <stdexcept>

namespace shelfmark {

namespace {

// Keys without a character report a 0 and their scan code.
std::string scanCodeText(unsigned char scanCode) {
  // The braces make a string of exactly these two bytes; built from a C string, it would end at
  // the leading 0 and be empty.
  return std::string{'\0', char(scanCode)};
}

unsigned char functionScanCode(int number) {
  // F1..F10 are 59..68; F11 and F12 came later and sit at 133 and 134.
  return static_cast<unsigned char>(number <= 10 ? 58 + number : 122 + number);
}

struct KeyName {
  std::string_view name;
  Key key;
};

// The size must match the entries: with fewer than 16, the rest would have an empty name and the
// character key 0, so "<>" would parse as a key.
const std::array<KeyName, 16>& namedKeys() {
  static const std::array<KeyName, 16> names{{
      {"enter", Key::of(Key::Kind::Enter)},
      {"bs", Key::of(Key::Kind::Backspace)},
      {"tab", Key::of(Key::Kind::Tab)},
      {"esc", Key::of(Key::Kind::Escape)},
      {"left", Key::of(Key::Kind::Left)},
      {"right", Key::of(Key::Kind::Right)},
      {"up", Key::of(Key::Kind::Up)},
      {"down", Key::of(Key::Kind::Down)},
      {"home", Key::of(Key::Kind::Home)},
      {"end", Key::of(Key::Kind::End)},
      {"ins", Key::of(Key::Kind::Insert)},
      {"del", Key::of(Key::Kind::Delete)},
      {"pgup", Key::of(Key::Kind::PageUp)},
      {"pgdn", Key::of(Key::Kind::PageDown)},
      {"c-c", Key::of(Key::Kind::Break)},
      {"lt", Key::character('<')},
  }};
  return names;
}

// "f1".."f12", or 0 when the name is not a function key.
int functionNumber(std::string_view name) {
  // At most two digits get past this test, so the number built below stays within 99.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return 0;
  int number = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  // The test of name[1] refuses a leading zero: "f05" would otherwise count as 5, and each key
  // would have more than one spelling.
  return number >= 1 && number <= 12 && name[1] != '0' ? number : 0;
}

Key namedKey(std::string_view name) {
  for (const KeyName& entry : namedKeys()) {
    if (entry.name == name) return entry.key;
  }
  if (int number = functionNumber(name)) return Key::function(number);
  throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}

}  // namespace

std::string pollKeyText(const Key& key) {
  using Kind = Key::Kind;
  switch (key.kind) {
    case Kind::Char:
      return std::string(1, char(key.code));
    case Kind::Enter:
      return "\r";
    case Kind::Backspace:
      return "\b";
    case Kind::Tab:
      return "\t";
    case Kind::Escape:
      return "\x1b";
    case Kind::Up:
      return scanCodeText(72);
    case Kind::Down:
      return scanCodeText(80);
    case Kind::Left:
      return scanCodeText(75);
    case Kind::Right:
      return scanCodeText(77);
    case Kind::Home:
      return scanCodeText(71);
    case Kind::End:
      return scanCodeText(79);
    case Kind::PageUp:
      return scanCodeText(73);
    case Kind::PageDown:
      return scanCodeText(81);
    case Kind::Insert:
      return scanCodeText(82);
    case Kind::Delete:
      return scanCodeText(83);
    case Kind::Function:
      return scanCodeText(functionScanCode(key.code));
    case Kind::Break:
      return "";
  }
  return "";
}

std::vector<Key> parseKeys(std::string_view script) {
  std::vector<Key> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] != '<') {
      keys.push_back(Key::character(static_cast<unsigned char>(script[i])));
      ++i;
      continue;
    }
    // In "a<f10>" the '<' is at 1 and the '>' at 5, so the name is the 3 characters from 2, and
    // reading resumes at 6.
    std::size_t close = script.find('>', i + 1);
    if (close == std::string_view::npos) {
      throw std::invalid_argument("unclosed key name in \"" + std::string(script) + "\"");
    }
    keys.push_back(namedKey(script.substr(i + 1, close - i - 1)));
    i = close + 1;
  }
  return keys;
}

std::string keyName(const Key& key) {
  // The table goes first so that '<' comes out as "<lt>"; the character case below would give a
  // bare '<', which parseKeys takes for the start of a name.
  for (const KeyName& entry : namedKeys()) {
    if (entry.key == key) return "<" + std::string(entry.name) + ">";
  }
  if (key.kind == Key::Kind::Function) return "<f" + std::to_string(key.code) + ">";
  if (key.kind == Key::Kind::Char) return std::string(1, char(key.code));
  // Key::of gives these kinds no code; one with a code is no key of the notation, but still
  // shows as other than every key that is.
  return "<kind " + std::to_string(int(key.kind)) + " code " + std::to_string(key.code) + ">";
}

std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << keyName(key);
}

}  // namespace shelfmark
