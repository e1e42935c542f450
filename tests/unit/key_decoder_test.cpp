#include "common/screen/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmark {
namespace {

using Kind = Key::Kind;
using Clock = KeyDecoder::Clock;

DecodedKey named(Kind kind) {
  return DecodedKey::of(Key::of(kind));
}
DecodedKey ch(unsigned char c) {
  return DecodedKey::of(Key::character(c));
}
DecodedKey fn(int n) {
  return DecodedKey::of(Key::function(n));
}
const DecodedKey refused = DecodedKey::refusal();

const Clock::time_point start{};
const Clock::time_point later = start + KeyDecoder::escapeWait;

// Everything the decoder makes of `bytes` arriving at once, with time enough to settle.
std::vector<DecodedKey> decodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes, start);
  std::vector<DecodedKey> keys;
  while (auto key = decoder.next(later)) keys.push_back(*key);
  return keys;
}

std::string describe(const std::vector<DecodedKey>& keys) {
  std::string text;
  for (const auto& k : keys) {
    text += k.refused
                ? "refused"
                : std::to_string(static_cast<int>(k.key.kind)) + ":" + std::to_string(k.key.code);
    text += " ";
  }
  return text;
}

struct Case {
  std::string bytes;
  std::vector<DecodedKey> keys;
};

TEST(KeyDecoder, DecodesTypedBytes) {
  const Case cases[] = {
      {"a", {ch('a')}},
      {"Ab1 ~", {ch('A'), ch('b'), ch('1'), ch(' '), ch('~')}},
      {"\r", {named(Kind::Enter)}},
      {"\n", {named(Kind::Enter)}},
      {"\r\n", {named(Kind::Enter)}},  // a pasted CR LF is one line end
      {"\r\r", {named(Kind::Enter), named(Kind::Enter)}},
      {"\n\n", {named(Kind::Enter), named(Kind::Enter)}},
      {"\x7F", {named(Kind::Backspace)}},
      {"\b", {named(Kind::Backspace)}},
      {"\t", {named(Kind::Tab)}},
      {"\x03", {named(Kind::Break)}},
      {"\x01", {ch(0x01)}},  // Control plus A: a key with a character, for a key wait
      {"\x1A", {ch(0x1A)}},
      {std::string("\0", 1), {refused}},          // NUL: no character of its own
      {"\xC3\xA9", {ch(0x82)}},                   // e acute
      {"\xC3\x87", {ch(0x80)}},                   // C cedilla
      {"\xE2\x96\x91", {ch(0xB0)}},               // light shade
      {"\xE2\x82\xAC", {refused}},                // the euro has no byte
      {"\xF0\x9F\x98\x80x", {refused, ch('x')}},  // an emoji neither
      {"\xE2\x98\xBA", {refused}},                // the smiley glyph is a control byte
      {"\xC3x", {refused, ch('x')}},              // broken sequence: the rest still counts
      {"\x80"
       "a",
       {refused, ch('a')}},  // a stray continuation byte
      {"\xFF", {refused}},
      {"\xC3", {refused}},  // cut short, and nothing more came
  };
  for (const auto& c : cases) EXPECT_EQ(describe(decodeAll(c.bytes)), describe(c.keys)) << c.bytes;
}

TEST(KeyDecoder, DecodesXtermAndTmuxSequences) {
  const Case cases[] = {
      {"\x1B[A", {named(Kind::Up)}},
      {"\x1B[B", {named(Kind::Down)}},
      {"\x1B[C", {named(Kind::Right)}},
      {"\x1B[D", {named(Kind::Left)}},
      {"\x1BOA", {named(Kind::Up)}},  // application cursor mode
      {"\x1BOD", {named(Kind::Left)}},
      {"\x1B[H", {named(Kind::Home)}},
      {"\x1B[F", {named(Kind::End)}},
      {"\x1BOH", {named(Kind::Home)}},
      {"\x1BOF", {named(Kind::End)}},
      {"\x1B[1~", {named(Kind::Home)}},  // tmux
      {"\x1B[4~", {named(Kind::End)}},
      {"\x1B[7~", {named(Kind::Home)}},  // rxvt
      {"\x1B[8~", {named(Kind::End)}},
      {"\x1B[2~", {named(Kind::Insert)}},
      {"\x1B[3~", {named(Kind::Delete)}},
      {"\x1B[5~", {named(Kind::PageUp)}},
      {"\x1B[6~", {named(Kind::PageDown)}},
      {"\x1BOP", {fn(1)}},
      {"\x1BOQ", {fn(2)}},
      {"\x1BOR", {fn(3)}},
      {"\x1BOS", {fn(4)}},
      {"\x1B[11~", {fn(1)}},
      {"\x1B[14~", {fn(4)}},
      {"\x1B[15~", {fn(5)}},
      {"\x1B[17~", {fn(6)}},
      {"\x1B[21~", {fn(10)}},
      {"\x1B[23~", {fn(11)}},
      {"\x1B[24~", {fn(12)}},
      {"\x1B[[A", {fn(1)}},  // Linux console
      {"\x1B[[E", {fn(5)}},
      {"\x1B[1;5C", {named(Kind::Right)}},  // Control plus Right: still Right
      {"\x1B[1;2P", {fn(1)}},               // Shift plus F1
      {"\x1B[3;5~", {named(Kind::Delete)}},
      {"\x1B[15;2~", {fn(5)}},
      {"\x1BOM", {named(Kind::Enter)}},  // the keypad's Enter
  };
  for (const auto& c : cases) EXPECT_EQ(describe(decodeAll(c.bytes)), describe(c.keys)) << c.bytes;
}

TEST(KeyDecoder, SkipsSequencesWithoutAKeyAndSeparatesEscapes) {
  const Case cases[] = {
      {"\x1B[Z"
       "a",
       {ch('a')}},                         // Shift plus Tab
      {"\x1B[25~", {}},                    // F13
      {"\x1B[200~x\x1B[201~", {ch('x')}},  // paste markers
      {"\x1B[A\x1B[B", {named(Kind::Up), named(Kind::Down)}},
      {"\x1B\x1B[A", {named(Kind::Escape), named(Kind::Up)}},
      {"\x1Bx", {}},  // Alt plus x
      {"\x1B\xC3\xA9"
       "a",
       {ch('a')}},  // Alt plus e acute
      {"\x1B", {named(Kind::Escape)}},
      {"\x1B[", {}},  // Alt plus [, or a sequence that never finished
      {"\x1BO", {}},
      {"\x1B\r", {named(Kind::Escape), named(Kind::Enter)}},
      {"\x1B[24;80R", {}},  // where the terminal's cursor is
      {"\x1B[1;2R", {fn(3)}},
      {"\x1B[?6R", {}},
      // A control string ends at BEL or ESC \, is cancelled by CAN or SUB, and gives way to a
      // new sequence or a control key.
      {"\x1B]0;t\x18x", {ch('x')}},
      {"\x1B]0;t\x1A"
       "x",
       {ch('x')}},
      {"\x1B]0;t\x1B[A", {named(Kind::Up)}},
      {"\x1B]0;t\x03", {named(Kind::Break)}},
      {"\x1B]0;t\rx", {named(Kind::Enter), ch('x')}},
      {"\x1BP1$r\x1B", {named(Kind::Escape)}},
      {"\x1B[?64;1;2;6;9;15;16;17;18;21;22;28c"
       "x",
       {ch('x')}},  // longer than any key
      {"\x1B[1;2;3;4;5;6;7;8;9;10;11;12;13\rx", {named(Kind::Enter), ch('x')}},
      {"\x1B[1\r", {named(Kind::Enter)}},  // broken off by a control byte
      {"\x1B[99999999999999999~", {}},     // a long number is no key, and no crash
  };
  for (const auto& c : cases) EXPECT_EQ(describe(decodeAll(c.bytes)), describe(c.keys)) << c.bytes;
}

// The keys of typed text, decoded from `bytes` fed in two reads cut at `cut`.
std::string typedText(const std::string& bytes, std::size_t cut) {
  KeyDecoder decoder;
  std::string text;
  auto take = [&](Clock::time_point now) {
    while (auto key = decoder.next(now)) {
      text += key->key.kind == Kind::Char ? static_cast<char>(key->key.code) : '?';
    }
  };
  decoder.feed(bytes.substr(0, cut), start);
  take(start);
  decoder.feed(bytes.substr(cut), start);
  take(later);
  return text;
}

TEST(KeyDecoder, ControlStringsAndTerminalRepliesInTypedTextAreDroppedWhole) {
  const std::string strings[] = {
      "\x1B]0;title\x07",                             // OSC, ended by BEL
      "\x1B]11;rgb:0000/0000/0000\x1B\\",             // OSC, ended by ESC and backslash
      "\x1B]52;c;" + std::string(300, 'Q') + "\x07",  // a paste of the clipboard
      "\x1B]0;\xC3\xA9t\xC3\xA9\x07",                 // with UTF-8 in it
      "\x1BP1$r\x1B\\",                               // DCS
      "\x1BP1$r0;1m\x1B\\",
      "\x1B_Gi=1;OK\x1B\\",   // APC
      "\x1B^note\x1B\\",      // PM
      "\x1BXa string\x1B\\",  // SOS
      "\x1B[24;80R",          // cursor position
      "\x1B[?1;2c",           // device attributes
      "\x1B[>41;330;0c",      // secondary device attributes
      "\x1B[?2004;1$y",       // a mode's report
      "\x1B[?64;1;2;6;9;15;16;17;18;21;22;28c",
      "\x1Bx",         // Alt plus x
      "\x1B\xC3\xA9",  // Alt plus e acute
  };
  for (const std::string& string : strings) {
    const std::string bytes = "Sm" + string + "ith";
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      EXPECT_EQ(typedText(bytes, cut), "Smith") << string << " cut at " << cut;
    }
  }
}

TEST(KeyDecoder, AStringOrReplyBegunIsSkippedEvenAfterAPause) {
  const auto long_after = later + 10 * KeyDecoder::escapeWait;
  for (const char* begun : {"\x1B]0;tit", "\x1B[24;8"}) {
    KeyDecoder decoder;
    decoder.feed(begun, start);
    EXPECT_EQ(decoder.next(long_after), std::nullopt) << begun;
    decoder.feed(begun[1] == ']' ? "le\x07x" : "0Rx", long_after);
    EXPECT_EQ(decoder.next(long_after), ch('x')) << begun;
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheRestOfItsSequence) {
  KeyDecoder decoder;
  decoder.feed("\x1B", start);
  EXPECT_EQ(decoder.next(start), std::nullopt);
  EXPECT_EQ(decoder.deadline(), later);
  EXPECT_EQ(decoder.next(later - std::chrono::milliseconds(1)), std::nullopt);

  // The rest arrives in a second read within the wait: one key.
  const auto soon = start + KeyDecoder::escapeWait / 2;
  decoder.feed("[", soon);
  EXPECT_EQ(decoder.next(soon), std::nullopt);
  decoder.feed("D", soon);
  EXPECT_EQ(decoder.next(soon), named(Kind::Left));
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_EQ(decoder.next(later + KeyDecoder::escapeWait), std::nullopt);
}

TEST(KeyDecoder, LoneEscapeIsTheEscapeKeyAfterTheWait) {
  KeyDecoder decoder;
  decoder.feed("x\x1B", start);
  EXPECT_EQ(decoder.next(start), ch('x'));
  EXPECT_EQ(decoder.next(start), std::nullopt);
  EXPECT_EQ(decoder.next(later), named(Kind::Escape));
  EXPECT_EQ(decoder.next(later), std::nullopt);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoder, SplitUtf8CharacterIsJoined) {
  KeyDecoder decoder;
  decoder.feed("\xE2\x96", start);
  EXPECT_EQ(decoder.next(start), std::nullopt);
  decoder.feed("\x92", start);
  EXPECT_EQ(decoder.next(start), ch(0xB1));
}

TEST(KeyDecoder, LineFeedLongAfterCarriageReturnIsStillOneLineEnd) {
  KeyDecoder decoder;
  decoder.feed("\r", start);
  EXPECT_EQ(decoder.next(start), named(Kind::Enter));
  decoder.feed("\na", later);
  EXPECT_EQ(decoder.next(later), ch('a'));
}

}  // namespace
}  // namespace shelfmark
