#include "common/screen/cp437.h"

#include <array>

namespace shelfmark {
namespace {

// Byte 0 to 255 in order, eight to a line; byte 127 is the house.
// clang-format off
constexpr std::array<char32_t, 256> unicodeOf = {
    // 0x00: control bytes: blank, then their classic glyphs
    U' ', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 0x20: ASCII
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'',
    U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',
    U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',
    U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W',
    U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g',
    U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w',
    U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    // 0x80: accented letters and currency
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0: shades and box drawing
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0: Greek and mathematics
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

static_assert(unicodeOf[0x7F] == U'\u2302' && unicodeOf[0xFF] == U'\u00A0', "a row is short");

// Byte 0xE1 serves as both sharp s and beta, 0xE6 as both micro sign and mu: a keyboard may
// send either.
constexpr char32_t greekBeta = U'\u03B2';
constexpr char32_t greekMu = U'\u03BC';

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t cp437ToUnicode(unsigned char byte) {
  return unicodeOf[byte];
}

std::optional<unsigned char> cp437FromTyped(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<unsigned char>(character);
  if (character == greekBeta) return 0xE1;
  if (character == greekMu) return 0xE6;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (unicodeOf[byte] == character) return static_cast<unsigned char>(byte);
  }
  return std::nullopt;
}

int utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a continuation byte, an overlong lead (C0, C1) or beyond U+10FFFF
}

std::optional<char32_t> decodeUtf8(std::string_view sequence) {
  if (sequence.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(sequence[0]);
  const int length = utf8SequenceLength(lead);
  if (length == 0 || static_cast<int>(sequence.size()) != length) return std::nullopt;
  if (length == 1) return lead;
  char32_t character = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(sequence[i]);
    if (!isContinuation(byte)) return std::nullopt;
    character = (character << 6) | (byte & 0x3F);
  }
  constexpr char32_t smallestOf[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < smallestOf[length]) return std::nullopt;  // overlong
  if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
  if (character > 0x10FFFF) return std::nullopt;
  return character;
}

void appendUtf8(std::string& out, char32_t c) {
  auto add = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
    add(0xC0 | (c >> 6));
    add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    add(0xE0 | (c >> 12));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  } else {
    add(0xF0 | (c >> 18));
    add(0x80 | ((c >> 12) & 0x3F));
    add(0x80 | ((c >> 6) & 0x3F));
    add(0x80 | (c & 0x3F));
  }
}

void appendUtf8FromCp437(std::string& out, std::string_view bytes) {
  // Nearly every byte of a record is a printable ASCII one, the same in UTF-8: each run of them
  // is copied whole, and only the others are looked up (a million books' export goes by it).
  const auto printableAscii = [](char c) { return c >= ' ' && c < '\x7f'; };
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = at;
    while (end < bytes.size() && printableAscii(bytes[end])) ++end;
    out.append(bytes.substr(at, end - at));
    if (end < bytes.size()) appendCellUtf8(out, static_cast<unsigned char>(bytes[end++]));
    at = end;
  }
}

std::string utf8FromCp437(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  appendUtf8FromCp437(text, bytes);
  return text;
}

}  // namespace shelfmark
