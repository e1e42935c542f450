#pragma once
// Named keys: what the keyboard decoder gives and the line editor and pollKey take.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmark {

struct Key {
  enum class Kind {
    Char,       // a character key; `code` holds its code page 437 byte
    Enter,      // code 13
    Backspace,  // code 8
    Tab,        // code 9
    Escape,     // code 27
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Insert,
    Delete,
    PageUp,
    PageDown,
    Function,  // F1..F12; `code` holds the number 1..12
    Break,     // Control plus C (Control plus Break)
  };
  Kind kind = Kind::Char;
  unsigned char code = 0;

  static Key character(unsigned char c) { return {Kind::Char, c}; }
  static Key of(Kind k) { return {k, 0}; }
  static Key function(int n) { return {Kind::Function, static_cast<unsigned char>(n)}; }
  bool operator==(const Key&) const = default;
};

// What pollKey returns for a key: its one character, or a 0 and its scan code for keys
// without a character (cursor and function keys). Break has no pollKey text (empty).
std::string pollKeyText(const Key& key);

// Key scripts in a short notation: plain characters stand for themselves, and <enter>, <bs>,
// <tab>, <esc>, <left>, <right>, <up>, <down>, <home>, <end>, <ins>, <del>, <pgup>, <pgdn>,
// <f1>..<f12>, <c-c> and <lt> (a literal '<') for the others. Throws std::invalid_argument on
// an unknown name.
std::vector<Key> parseKeys(std::string_view script);

// The key in the notation of parseKeys, so that parseKeys(keyName(key)) gives that key alone:
// a character key is its byte ("a", "\x82"; "<lt>" for '<'), every other key its <name>.
std::string keyName(const Key& key);

// A key shows as its name, in a failed test's message among other places.
std::ostream& operator<<(std::ostream& out, const Key& key);

}  // namespace shelfmark
