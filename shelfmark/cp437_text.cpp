#include "shelfmark/cp437_text.h"

#include <array>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "common/screen/cp437.h"

namespace shelfmark::launcher {
namespace {

// The byte of each character a code page 437 byte shows. Byte 0 shows as a blank, which is
// byte 32's own: a blank goes back to 32.
const std::unordered_map<char32_t, unsigned char>& bytesOfCharacters() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> bytes;
    for (int byte = 1; byte < 256; ++byte) {
      bytes.emplace(cp437ToUnicode(static_cast<unsigned char>(byte)),
                    static_cast<unsigned char>(byte));
    }
    return bytes;
  }();
  return table;
}

std::string characterNotInCodePage(char32_t character) {
  std::string text = "the character ";
  if (character >= 32) {
    appendUtf8(text, character);
    text += " ";
  }
  char code[16];
  std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(character));
  return text + code + " is not in code page 437";
}

// The letters of code page 437's bytes 128 to 165 without their accents, in byte order; an empty
// entry is a sign that stays as it is (¢ £ ¥ ₧ ƒ).
constexpr std::array<std::string_view, 38> accentedBases = {
    "c", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "a", "a", "e", "ae", "ae",
    "o", "o", "o", "u", "u", "y", "o", "u", "",  "",  "",  "",  "",  "a", "i", "o", "u", "n",  "n",
};
constexpr unsigned char firstAccented = 128;
constexpr unsigned char sharpS = 225;  // ß

}  // namespace

bool cp437FromUtf8(std::string_view text, std::string& bytes, std::string& problem) {
  bytes.clear();
  const auto& table = bytesOfCharacters();
  for (std::size_t i = 0; i < text.size();) {
    const int length = utf8SequenceLength(static_cast<unsigned char>(text[i]));
    const std::optional<char32_t> character =
        length == 0 || i + static_cast<std::size_t>(length) > text.size()
            ? std::nullopt
            : decodeUtf8(text.substr(i, static_cast<std::size_t>(length)));
    if (!character) {
      problem = "a byte that is no UTF-8 text";
      return false;
    }
    const auto found = table.find(*character);
    if (found == table.end()) {
      problem = characterNotInCodePage(*character);
      return false;
    }
    bytes += static_cast<char>(found->second);
    i += static_cast<std::size_t>(length);
  }
  return true;
}

void appendFolded(std::string& out, std::string_view bytes) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 'A' && b <= 'Z') {
      out += static_cast<char>(b - 'A' + 'a');
    } else if (b >= firstAccented && b < firstAccented + accentedBases.size() &&
               !accentedBases[b - firstAccented].empty()) {
      out += accentedBases[b - firstAccented];
    } else if (b == sharpS) {
      out += "ss";
    } else {
      out += byte;
    }
  }
}

}  // namespace shelfmark::launcher
