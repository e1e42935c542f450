// MARC-8 through YAZ's own converter, which also moves MARC-8's combining accents (written before
// their letter) behind the letter, as Unicode writes them.

#include "marc/marc_encoding.h"

#include <yaz/yaz-iconv.h>

#include <algorithm>
#include <array>
#include <memory>

#include "common/screen/cp437.h"

namespace shelfmark::marc {

namespace {

constexpr char escape = 0x1B;

struct ConverterClose {
  void operator()(yaz_iconv_t cd) const { yaz_iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<yaz_iconv_t>, ConverterClose>;

// MARC-8 bytes into UTF-8, as far as YAZ takes them. One converter a thread serves every text:
// each conversion ends with the flush that returns it to its first state (ASCII and ANSEL, no
// accent held), and opening one costs more than converting a field.
std::string marc8ToUtf8(std::string_view bytes) {
  thread_local const Converter cd(yaz_iconv_open("utf8", "marc8"));
  std::string in(bytes);
  std::string out(in.size() * 4 + 16, '\0');
  char* from = in.data();
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  yaz_iconv(cd.get(), &from, &fromLeft, &to, &toLeft);
  yaz_iconv(cd.get(), nullptr, nullptr, &to, &toLeft);  // a combining accent held back
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

// The bytes from 128 up that MARC-8's default sets (ASCII and ANSEL) give a character, asked of
// YAZ once: a byte it passes over without a word leaves only the letter after it.
const std::array<bool, 256>& marc8Bytes() {
  static const std::array<bool, 256> known = [] {
    std::array<bool, 256> bytes{};
    for (int b = 0x20; b < 0x7F; ++b) bytes[static_cast<std::size_t>(b)] = true;
    for (int b = 0x80; b < 0x100; ++b) {
      const std::string probe = {static_cast<char>(b), 'a'};
      bytes[static_cast<std::size_t>(b)] = marc8ToUtf8(probe).size() > 1;
    }
    return bytes;
  }();
  return known;
}

// A control byte inside a field's text would end the card file's record line early.
bool isStrayControl(unsigned char byte) {
  return byte < 0x20 && byte != static_cast<unsigned char>(escape);
}

std::optional<std::size_t> firstBadMarc8Byte(std::string_view bytes) {
  // An escape to another character set (Greek, Cyrillic, CJK) is YAZ's to read: the bytes
  // after it mean other characters.
  const bool otherSets = bytes.find(escape) != std::string_view::npos;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (isStrayControl(byte) || (!otherSets && !marc8Bytes()[byte])) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> firstBadUtf8Byte(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead >= 0x20 && lead < 0x80) {  // most of a record's text: a character of its own
      ++i;
      continue;
    }
    const int length = utf8SequenceLength(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size() ||
        !decodeUtf8(bytes.substr(i, static_cast<std::size_t>(length))) || isStrayControl(lead)) {
      return i;
    }
    i += static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

}  // namespace

const char* codingName(MarcCoding coding) {
  return coding == MarcCoding::marc8 ? "MARC-8" : "UTF-8";
}

DecodedText decodeMarcText(std::string_view bytes, MarcCoding coding) {
  if (coding == MarcCoding::utf8) {
    const std::optional<std::size_t> bad = firstBadUtf8Byte(bytes);
    if (bad) return {"", bad};
    return {std::string(bytes), std::nullopt};
  }
  const std::optional<std::size_t> bad = firstBadMarc8Byte(bytes);
  if (bad) return {"", bad};
  // MARC-8 begins in ASCII: a text of nothing else is the same in UTF-8.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii && bytes.find(escape) == std::string_view::npos) return {std::string(bytes), bad};
  return {marc8ToUtf8(bytes), std::nullopt};
}

bool isWellFormedUtf8(std::string_view bytes) {
  return !firstBadUtf8Byte(bytes);
}

}  // namespace shelfmark::marc
