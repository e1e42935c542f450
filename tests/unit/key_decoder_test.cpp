#include "common/screen/key_decoder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmark {
namespace {

using Clock = KeyDecoder::Clock;

const Clock::time_point start{};
const Clock::time_point later = start + KeyDecoder::escapeWait;

// The one key `name` stands for in the key notation (keyName), as the decoder gives it.
DecodedKey key(std::string_view name) {
  const std::vector<Key> keys = parseKeys(name);
  if (keys.size() != 1) throw std::invalid_argument("not one key: " + std::string(name));
  return DecodedKey::of(keys.front());
}

// The names of the keys the decoder gives for the bytes read so far, one after the other.
std::string takeNames(KeyDecoder& decoder, Clock::time_point now) {
  std::ostringstream names;
  while (auto decoded = decoder.next(now)) names << *decoded;
  return names.str();
}

// Everything the decoder makes of `bytes` arriving at once, with time enough to settle:
// "<up>a", "<refused>x".
std::string decodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes, start);
  return takeNames(decoder, later);
}

// The bytes a terminal sent, and the keys they stand for, by name.
struct Case {
  std::string bytes;
  std::string keys;
};

void expectKeys(const Case& c) {
  EXPECT_EQ(decodeAll(c.bytes), c.keys) << "from the bytes " << ::testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, DecodesTypedBytes) {
  const Case cases[] = {
      {"a", "a"},
      {"Ab1 ~", "Ab1 ~"},
      {"<", "<lt>"},
      {"\r", "<enter>"},
      {"\n", "<enter>"},
      {"\r\n", "<enter>"},  // a pasted CR LF is one line end
      {"\r\r", "<enter><enter>"},
      {"\n\n", "<enter><enter>"},
      {"\x7F", "<bs>"},
      {"\b", "<bs>"},
      {"\t", "<tab>"},
      {"\x03", "<c-c>"},
      {"\x01", "\x01"},  // Control plus A: a key with a character, for a key wait
      {"\x1A", "\x1A"},
      {std::string("\0", 1), "<refused>"},  // NUL: no character of its own
      {"\xC3\xA9", "\x82"},                 // e acute, as code page 437 has it
      {"\xC3\x87", "\x80"},                 // C cedilla
      {"\xE2\x96\x91", "\xB0"},             // light shade
      {"\xE2\x82\xAC", "<refused>"},        // the euro has no byte
      {"\xF0\x9F\x98\x80x", "<refused>x"},  // an emoji neither
      {"\xE2\x98\xBA", "<refused>"},        // the smiley glyph is a control byte
      {"\xC3x", "<refused>x"},              // broken sequence: the rest still counts
      {"\x80"
       "a",
       "<refused>a"},  // a stray continuation byte
      {"\xFF", "<refused>"},
      {"\xC3", "<refused>"},  // cut short, and nothing more came
  };
  for (const Case& c : cases) expectKeys(c);
}

TEST(KeyDecoder, DecodesXtermAndTmuxSequences) {
  const Case cases[] = {
      {"\x1B[A", "<up>"},     {"\x1B[B", "<down>"},
      {"\x1B[C", "<right>"},  {"\x1B[D", "<left>"},
      {"\x1BOA", "<up>"},  // application cursor mode
      {"\x1BOD", "<left>"},   {"\x1B[H", "<home>"},
      {"\x1B[F", "<end>"},    {"\x1BOH", "<home>"},
      {"\x1BOF", "<end>"},    {"\x1B[1~", "<home>"},  // tmux
      {"\x1B[4~", "<end>"},   {"\x1B[7~", "<home>"},  // rxvt
      {"\x1B[8~", "<end>"},   {"\x1B[2~", "<ins>"},
      {"\x1B[3~", "<del>"},   {"\x1B[5~", "<pgup>"},
      {"\x1B[6~", "<pgdn>"},  {"\x1BOP", "<f1>"},
      {"\x1BOQ", "<f2>"},     {"\x1BOR", "<f3>"},
      {"\x1BOS", "<f4>"},     {"\x1B[11~", "<f1>"},
      {"\x1B[14~", "<f4>"},   {"\x1B[15~", "<f5>"},
      {"\x1B[17~", "<f6>"},   {"\x1B[21~", "<f10>"},
      {"\x1B[23~", "<f11>"},  {"\x1B[24~", "<f12>"},
      {"\x1B[[A", "<f1>"},                               // Linux console
      {"\x1B[[E", "<f5>"},    {"\x1B[1;5C", "<right>"},  // Control plus Right: still Right
      {"\x1B[1;2P", "<f1>"},                             // Shift plus F1
      {"\x1B[3;5~", "<del>"}, {"\x1B[15;2~", "<f5>"},
      {"\x1BOM", "<enter>"},  // the keypad's Enter
  };
  for (const Case& c : cases) expectKeys(c);
}

TEST(KeyDecoder, SkipsSequencesWithoutAKeyAndSeparatesEscapes) {
  const Case cases[] = {
      {"\x1B[Z"
       "a",
       "a"},                         // Shift plus Tab
      {"\x1B[25~", ""},              // F13
      {"\x1B[200~x\x1B[201~", "x"},  // paste markers
      {"\x1B[A\x1B[B", "<up><down>"},
      {"\x1B\x1B[A", "<esc><up>"},
      {"\x1Bx", ""},  // Alt plus x
      {"\x1B\xC3\xA9"
       "a",
       "a"},  // Alt plus e acute
      {"\x1B", "<esc>"},
      {"\x1B[", ""},  // Alt plus [, or a sequence that never finished
      {"\x1BO", ""},
      {"\x1B\r", "<esc><enter>"},
      {"\x1B[24;80R", ""},  // where the terminal's cursor is
      {"\x1B[1;2R", "<f3>"},
      {"\x1B[?6R", ""},
      // A control string ends at BEL or ESC \, is cancelled by CAN or SUB, and gives way to a
      // new sequence or a control key.
      {"\x1B]0;t\x18x", "x"},
      {"\x1B]0;t\x1A"
       "x",
       "x"},
      {"\x1B]0;t\x1B[A", "<up>"},
      {"\x1B]0;t\x03", "<c-c>"},
      {"\x1B]0;t\rx", "<enter>x"},
      {"\x1BP1$r\x1B", "<esc>"},
      {"\x1B[?64;1;2;6;9;15;16;17;18;21;22;28c"
       "x",
       "x"},  // longer than any key
      {"\x1B[1;2;3;4;5;6;7;8;9;10;11;12;13\rx", "<enter>x"},
      {"\x1B[1\r", "<enter>"},          // broken off by a control byte
      {"\x1B[99999999999999999~", ""},  // a long number is no key, and no crash
  };
  for (const Case& c : cases) expectKeys(c);
}

// The keys of typed text, decoded from `bytes` fed in two reads cut at `cut`.
std::string typedText(const std::string& bytes, std::size_t cut) {
  KeyDecoder decoder;
  decoder.feed(bytes.substr(0, cut), start);
  std::string names = takeNames(decoder, start);
  decoder.feed(bytes.substr(cut), start);
  return names + takeNames(decoder, later);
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
      EXPECT_EQ(typedText(bytes, cut), "Smith")
          << ::testing::PrintToString(string) << " cut at " << cut;
    }
  }
}

TEST(KeyDecoder, AStringOrReplyBegunIsSkippedEvenAfterAPause) {
  const auto long_after = later + 10 * KeyDecoder::escapeWait;
  for (const char* begun : {"\x1B]0;tit", "\x1B[24;8"}) {
    KeyDecoder decoder;
    decoder.feed(begun, start);
    EXPECT_EQ(decoder.next(long_after), std::nullopt) << ::testing::PrintToString(begun);
    decoder.feed(begun[1] == ']' ? "le\x07x" : "0Rx", long_after);
    EXPECT_EQ(decoder.next(long_after), key("x")) << ::testing::PrintToString(begun);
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
  EXPECT_EQ(decoder.next(soon), key("<left>"));
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_EQ(decoder.next(later + KeyDecoder::escapeWait), std::nullopt);
}

TEST(KeyDecoder, LoneEscapeIsTheEscapeKeyAfterTheWait) {
  KeyDecoder decoder;
  decoder.feed("x\x1B", start);
  EXPECT_EQ(decoder.next(start), key("x"));
  EXPECT_EQ(decoder.next(start), std::nullopt);
  EXPECT_EQ(decoder.next(later), key("<esc>"));
  EXPECT_EQ(decoder.next(later), std::nullopt);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoder, SplitUtf8CharacterIsJoined) {
  KeyDecoder decoder;
  decoder.feed("\xE2\x96", start);
  EXPECT_EQ(decoder.next(start), std::nullopt);
  decoder.feed("\x92", start);
  EXPECT_EQ(decoder.next(start), key("\xB1"));  // medium shade
}

TEST(KeyDecoder, LineFeedLongAfterCarriageReturnIsStillOneLineEnd) {
  KeyDecoder decoder;
  decoder.feed("\r", start);
  EXPECT_EQ(decoder.next(start), key("<enter>"));
  decoder.feed("\na", later);
  EXPECT_EQ(decoder.next(later), key("a"));
}

}  // namespace
}  // namespace shelfmark
