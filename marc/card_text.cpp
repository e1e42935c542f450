// The transliteration is a fixed table, so that the same record gives the same card file every
// time and on every machine.

#include "marc/card_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/screen/cp437.h"

namespace shelfmark::marc {

namespace {

bool isCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// A letter and its accent joined into the one character code page 437 has for them.
struct Composition {
  char32_t letter;
  char32_t mark;
  char32_t composed;
};
constexpr char32_t grave = 0x300, acute = 0x301, circumflex = 0x302, tilde = 0x303,
                   diaeresis = 0x308, ring = 0x30A, cedilla = 0x327;
constexpr Composition compositions[] = {
    {'C', cedilla, U'Ç'},    {'c', cedilla, U'ç'},    {'u', diaeresis, U'ü'},
    {'U', diaeresis, U'Ü'},  {'e', acute, U'é'},      {'E', acute, U'É'},
    {'a', circumflex, U'â'}, {'a', diaeresis, U'ä'},  {'A', diaeresis, U'Ä'},
    {'a', grave, U'à'},      {'a', ring, U'å'},       {'A', ring, U'Å'},
    {'e', circumflex, U'ê'}, {'e', diaeresis, U'ë'},  {'e', grave, U'è'},
    {'i', diaeresis, U'ï'},  {'i', circumflex, U'î'}, {'i', grave, U'ì'},
    {'o', circumflex, U'ô'}, {'o', diaeresis, U'ö'},  {'O', diaeresis, U'Ö'},
    {'o', grave, U'ò'},      {'u', circumflex, U'û'}, {'u', grave, U'ù'},
    {'y', diaeresis, U'ÿ'},  {'a', acute, U'á'},      {'i', acute, U'í'},
    {'o', acute, U'ó'},      {'u', acute, U'ú'},      {'n', tilde, U'ñ'},
    {'N', tilde, U'Ñ'},
};

std::optional<char32_t> composed(char32_t letter, char32_t mark) {
  for (const Composition& c : compositions) {
    if (c.letter == letter && c.mark == mark) return c.composed;
  }
  return std::nullopt;
}

// U+00C0 to U+017F written in letters code page 437 has, sixteen to a row, blank between; those
// the code page has itself are never asked.
constexpr const char* latinLetterRows =
    "A A A A A A AE C E E E E I I I I "   // U+00C0
    "D N O O O O O x O U U U U Y Th ss "  // U+00D0
    "a a a a a a ae c e e e e i i i i "   // U+00E0
    "d n o o o o o / o u u u u y th y "   // U+00F0
    "A a A a A a C c C c C c C c D d "    // U+0100
    "D d E e E e E e E e E e G g G g "    // U+0110
    "G g G g H h H h I i I i I i I i "    // U+0120
    "I i IJ ij J j K k k L l L l L l L "  // U+0130
    "l L l N n N n N n 'n N n O o O o "   // U+0140
    "O o OE oe R r R r R r S s S s S s "  // U+0150
    "S s T t T t T t U u U u U u U u "    // U+0160
    "U u U u W w Y y Y Z z Z z Z z s ";   // U+0170

const std::vector<std::string>& latinLetters() {
  static const std::vector<std::string> letters = [] {
    std::vector<std::string> all;
    std::string word;
    for (const char* c = latinLetterRows; *c != 0; ++c) {
      if (*c == ' ') {
        all.push_back(word);
        word.clear();
      } else {
        word += *c;
      }
    }
    return all;
  }();
  return letters;
}

// The marks and signs of catalogue text beyond those letters.
struct Spelling {
  char32_t character;
  const char* written;
};
constexpr Spelling spellings[] = {
    {0x2018, "'"},
    {0x2019, "'"},
    {0x201A, "'"},
    {0x201C, "'"},
    {0x201D, "'"},
    {0x201E, "'"},
    {0x02B9, "'"},
    {0x02BA, "'"},
    {0x02BB, "'"},
    {0x02BC, "'"},
    {0x2032, "'"},
    {0x2033, "'"},
    {'"', "'"},
    {0x2010, "-"},
    {0x2011, "-"},
    {0x2012, "-"},
    {0x2013, "-"},
    {0x2014, "--"},
    {0x2026, "..."},
    {0x00A9, "(c)"},
    {0x2117, "(P)"},
    {0x00AE, "(R)"},
    {0x2113, "l"},
    {0x266D, "b"},
    {0x266F, "#"},
    {0x01A0, "O"},
    {0x01A1, "o"},
    {0x01AF, "U"},
    {0x01B0, "u"},
    {0x01E2, "AE"},
    {0x01E3, "ae"},
    {0x01FC, "AE"},
    {0x01FD, "ae"},
    {0x20AC, "EUR"},
    {0x00A0, " "},
    {0x2002, " "},
    {0x2003, " "},
    {0x2009, " "},
    {0x200B, ""},
    {0x200C, ""},
    {0x200D, ""},
    {0xFEFF, ""},
    // MARC-8's marks around the words a catalogue files without ("The "): no text of their own.
    {0x0098, ""},
    {0x009C, ""},
};

// How a character code page 437 lacks is written; "?" for one no table knows, named in the
// changes as any other.
std::string spelled(char32_t c) {
  for (const Spelling& s : spellings) {
    if (s.character == c) return s.written;
  }
  if (c >= 0xC0 && c < 0x180) return latinLetters().at(c - 0xC0);
  return "?";
}

std::u32string characters(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const int length = std::max(1, utf8SequenceLength(static_cast<unsigned char>(utf8[i])));
    const std::optional<char32_t> c = decodeUtf8(utf8.substr(i, static_cast<std::size_t>(length)));
    out += c.value_or(U'?');
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string inUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

// A letter with the marks after it, the unit a clerk would see as one character.
struct Cluster {
  char32_t letter;
  std::u32string marks;
};

// The cluster in code page 437: the letter with its first mark joined where the code page has
// that, the letter alone where it has the letter, else the letter spelled by the table.
std::string written(const Cluster& cluster, bool& exact) {
  char32_t letter = cluster.letter;
  std::size_t marksLeft = cluster.marks.size();
  if (marksLeft > 0) {
    if (const std::optional<char32_t> joined = composed(letter, cluster.marks.front())) {
      letter = *joined;
      --marksLeft;
    }
  }
  exact = marksLeft == 0;
  if (const std::optional<unsigned char> byte = cp437FromTyped(letter); byte && letter != '"') {
    return std::string(1, static_cast<char>(*byte));
  }
  exact = false;
  return spelled(letter);
}

std::string cp437InUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) appendCellUtf8(out, static_cast<unsigned char>(c));
  return out;
}

void noteChange(std::vector<std::string>& changes, const std::string& change) {
  if (std::find(changes.begin(), changes.end(), change) == changes.end()) {
    changes.push_back(change);
  }
}

// A character that is itself in code page 437 and needs no word (the double quote does).
bool isPlainAscii(char c) {
  return c >= 0x20 && c < 0x7F && c != '"';
}

}  // namespace

CardText cardText(std::string_view utf8) {
  CardText card;
  // Plain ASCII, most of any catalogue's text, is code page 437 as it stands; the character
  // before the first other byte is read with the rest, as an accent after it joins it.
  std::size_t plain = 0;
  while (plain < utf8.size() && isPlainAscii(utf8[plain])) ++plain;
  if (plain < utf8.size() && plain > 0) --plain;
  card.text.assign(utf8.substr(0, plain));
  if (plain == utf8.size()) return card;
  const std::u32string text = characters(utf8.substr(plain));
  for (std::size_t i = 0; i < text.size();) {
    Cluster cluster{text[i], {}};
    for (++i; i < text.size() && isCombiningMark(text[i]); ++i) cluster.marks += text[i];
    bool exact = true;
    const std::string cp437 = written(cluster, exact);
    card.text += cp437;
    if (!exact) {
      std::u32string original(1, cluster.letter);
      original += cluster.marks;
      const std::string shown = cp437.empty() ? "nothing" : cp437InUtf8(cp437);
      noteChange(card.changes, inUtf8(original) + " as " + shown);
    }
  }
  return card;
}

}  // namespace shelfmark::marc
