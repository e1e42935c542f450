#include "common/screen/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmark {
namespace {

TEST(Cp437, ShowsEachByteAsItsCharacter) {
  EXPECT_EQ(cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(cp437ToUnicode(0x01), U'\u263A');  // the smiley
  EXPECT_EQ(cp437ToUnicode(0x0D), U'\u266A');  // CR's glyph, a note
  EXPECT_EQ(cp437ToUnicode(0x1F), U'\u25BC');
  EXPECT_EQ(cp437ToUnicode('A'), U'A');
  EXPECT_EQ(cp437ToUnicode(0x7F), U'\u2302');  // the house
  EXPECT_EQ(cp437ToUnicode(0x80), U'\u00C7');
  EXPECT_EQ(cp437ToUnicode(0x9E), U'\u20A7');  // peseta
  EXPECT_EQ(cp437ToUnicode(0xB3), U'\u2502');
  EXPECT_EQ(cp437ToUnicode(0xC4), U'\u2500');
  EXPECT_EQ(cp437ToUnicode(0xE1), U'\u00DF');
  EXPECT_EQ(cp437ToUnicode(0xFE), U'\u25A0');
  EXPECT_EQ(cp437ToUnicode(0xFF), U'\u00A0');
}

// Every printable byte comes back from its own character, so no two bytes share one.
TEST(Cp437, EveryPrintableByteIsTypedBackAsItself) {
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;
    EXPECT_EQ(cp437FromTyped(cp437ToUnicode(byte)), byte) << "byte " << byte;
  }
}

TEST(Cp437, TypedCharactersWithoutAPrintableFormAreRefused) {
  EXPECT_EQ(cp437FromTyped(U'\u263A'), std::nullopt);  // a control byte's glyph
  EXPECT_EQ(cp437FromTyped(U'\u2302'), std::nullopt);  // byte 127
  EXPECT_EQ(cp437FromTyped(U'\u20AC'), std::nullopt);  // the euro came later
  EXPECT_EQ(cp437FromTyped(U'\u00C0'), std::nullopt);  // A grave is not in the set
  EXPECT_EQ(cp437FromTyped(U'\t'), std::nullopt);
  EXPECT_EQ(cp437FromTyped(U'\u03B2'), 0xE1);  // beta shares the sharp s byte
  EXPECT_EQ(cp437FromTyped(U'\u03BC'), 0xE6);  // mu shares the micro sign byte
}

TEST(Cp437, DecodesWholeUtf8SequencesOnly) {
  struct Case {
    std::string bytes;
    std::optional<char32_t> character;
  };
  const Case cases[] = {
      {"A", U'A'},
      {"\xC3\xA9", U'\u00E9'},
      {"\xE2\x94\x80", U'\u2500'},
      {"\xF0\x9F\x98\x80", U'\U0001F600'},
      {"", std::nullopt},
      {"\xC3", std::nullopt},              // cut short
      {"\xC3\xA9x", std::nullopt},         // one byte too many
      {"\xC3\x41", std::nullopt},          // no continuation byte
      {"\xC0\x81", std::nullopt},          // overlong lead
      {"\xE0\x80\x80", std::nullopt},      // overlong three-byte zero
      {"\xED\xA0\x80", std::nullopt},      // a surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // beyond U+10FFFF
      {"\x80", std::nullopt},              // a continuation byte alone
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.character) << c.bytes;
}

TEST(Cp437, DrawsCellsInUtf8) {
  auto drawn = [](unsigned char byte) {
    std::string out;
    appendCellUtf8(out, byte);
    return out;
  };
  EXPECT_EQ(drawn('A'), "A");
  EXPECT_EQ(drawn(0x00), " ");
  EXPECT_EQ(drawn(0x82), "\xC3\xA9");      // e acute
  EXPECT_EQ(drawn(0xC4), "\xE2\x94\x80");  // box line
  EXPECT_EQ(drawn(0x03), "\xE2\x99\xA5");  // heart
  std::string smile;
  appendUtf8(smile, U'\U0001F600');
  EXPECT_EQ(smile, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace shelfmark
