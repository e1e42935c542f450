/*
 * Checks the text pollKeyText returns for a key, and that parseKeys reads back the names keyName
 * writes. The parsing tests fix which scripts parseKeys accepts and which it refuses, and the last
 * test sends the list from everyKey through keyName and parseKeys. The tests share no state, so
 * they can run in any order. That list is written out by hand, so a new Kind is covered only once
 * it is added there.
 */
#include "common/screen/keys.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace shelfmark {
namespace {

using Kind = Key::Kind;

std::string scan(int code) {
  // The braces make a two-byte string, so scan(72) is a zero byte followed by 'H'; parentheses
  // would mean zero copies of a character and give an empty string.
  return std::string{'\0', char(code)};
}

TEST(PollKeyText, CharacterKeysGiveTheirCharacterOthersAZeroAndTheirScanCode) {
  struct Case {
    Key key;
    std::string text;
  };
  // Function keys don't follow one formula: F1 to F10 run from 59 to 68, but F11 jumps to 133.
  // Break is the one key here that gives no text at all.
  const Case cases[] = {
      {Key::character('a'), "a"},        {Key::character(0x81), "\x81"},  // code page 437 u-umlaut
      {Key::of(Kind::Enter), "\r"},      {Key::of(Kind::Backspace), "\b"},
      {Key::of(Kind::Tab), "\t"},        {Key::of(Kind::Escape), "\x1b"},
      {Key::of(Kind::Up), scan(72)},     {Key::of(Kind::Down), scan(80)},
      {Key::of(Kind::Left), scan(75)},   {Key::of(Kind::Right), scan(77)},
      {Key::of(Kind::Home), scan(71)},   {Key::of(Kind::End), scan(79)},
      {Key::of(Kind::PageUp), scan(73)}, {Key::of(Kind::PageDown), scan(81)},
      {Key::of(Kind::Insert), scan(82)}, {Key::of(Kind::Delete), scan(83)},
      {Key::function(1), scan(59)},      {Key::function(10), scan(68)},
      {Key::function(11), scan(133)},    {Key::function(12), scan(134)},
      {Key::of(Kind::Break), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pollKeyText(c.key), c.text) << c.key;
  }
}

TEST(ParseKeys, ReadsCharactersAndNamedKeys) {
  EXPECT_EQ(parseKeys("a1 "),
            (std::vector<Key>{Key::character('a'), Key::character('1'), Key::character(' ')}));
  EXPECT_EQ(parseKeys("<enter><bs><tab><esc>"),
            (std::vector<Key>{Key::of(Kind::Enter), Key::of(Kind::Backspace), Key::of(Kind::Tab),
                              Key::of(Kind::Escape)}));
  EXPECT_EQ(parseKeys("<left><right><up><down><home><end><ins><del><pgup><pgdn>"),
            (std::vector<Key>{Key::of(Kind::Left), Key::of(Kind::Right), Key::of(Kind::Up),
                              Key::of(Kind::Down), Key::of(Kind::Home), Key::of(Kind::End),
                              Key::of(Kind::Insert), Key::of(Kind::Delete), Key::of(Kind::PageUp),
                              Key::of(Kind::PageDown)}));
  EXPECT_EQ(
      parseKeys("<f1><f9><f10><f12>"),
      (std::vector<Key>{Key::function(1), Key::function(9), Key::function(10), Key::function(12)}));
  EXPECT_EQ(parseKeys("x<c-c>"), (std::vector<Key>{Key::character('x'), Key::of(Kind::Break)}));
  // Only '<' needs a name; a '>' outside a name stands for itself.
  EXPECT_EQ(parseKeys("<lt>>"), (std::vector<Key>{Key::character('<'), Key::character('>')}));
  EXPECT_TRUE(parseKeys("").empty());
}

TEST(ParseKeys, RefusesUnknownAndUnclosedNames) {
  // Names are case-sensitive and function numbers take no leading zero. In "a<enter" the valid 'a'
  // doesn't help: the whole script throws.
  for (const char* script : {"<f0>", "<f13>", "<f01>", "<Enter>", "<>", "<", "a<enter", "<x>"}) {
    EXPECT_THROW(parseKeys(script), std::invalid_argument) << script;
  }
}

// Every key there is: each character byte, each named key, each function key.
std::vector<Key> everyKey() {
  std::vector<Key> keys;
  keys.reserve(256 + 15 + 12);
  for (int byte = 0; byte < 256; ++byte) keys.push_back(Key::character(byte));
  for (Kind kind : {Kind::Enter, Kind::Backspace, Kind::Tab, Kind::Escape, Kind::Left, Kind::Right,
                    Kind::Up, Kind::Down, Kind::Home, Kind::End, Kind::Insert, Kind::Delete,
                    Kind::PageUp, Kind::PageDown, Kind::Break}) {
    keys.push_back(Key::of(kind));
  }
  for (int n = 1; n <= 12; ++n) keys.push_back(Key::function(n));
  return keys;
}

// Names in the script notation: each reads back as the key it names, and as no other.
TEST(KeyName, ReadsBackAsTheKeyItNames) {
  for (const Key& key : everyKey()) {
    // Two unequal keys sharing a name would fail here, since the name can read back as only one of
    // them.
    EXPECT_EQ(parseKeys(keyName(key)), std::vector<Key>{key})
        << ::testing::PrintToString(keyName(key));
  }
}

}  // namespace
}  // namespace shelfmark
