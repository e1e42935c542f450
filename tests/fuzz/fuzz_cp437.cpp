// Code page 437 and UTF-8: any bytes as a UTF-8 sequence, any character typed.
//   A sequence decoded is the one UTF-8 form of its character, as long as its lead byte says.
//   A typed character taken as a byte is the character that byte shows (beta and mu aside),
//   and every printable byte's character types as that byte.
//   Every byte shows a character whose UTF-8 form decodes to it again.

#include <cstdint>
#include <cstring>
#include <string>

#include "common/screen/cp437.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace shelfmark;
  using fuzzing::check;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  if (size > 0 && size <= 4) {
    if (auto character = decodeUtf8(text)) {
      std::string again;
      appendUtf8(again, *character);
      check(again == text, "a decoded sequence is its character's one UTF-8 form");
      check(static_cast<std::size_t>(utf8SequenceLength(bytes[0])) == size,
            "as long as its lead byte says");
    }
  }
  if (size >= 4) {
    std::uint32_t code;
    std::memcpy(&code, bytes, 4);
    const char32_t character = code % 0x110000;
    if (auto byte = cp437FromTyped(character)) {
      check(*byte != 127 && *byte >= 32, "a typed character is never a control byte");
      // Beta and mu share the bytes of sharp s and the micro sign, as keyboards send either.
      const bool alias =
          (character == U'\u03B2' && *byte == 0xE1) || (character == U'\u03BC' && *byte == 0xE6);
      check(cp437ToUnicode(*byte) == character || alias, "a typed byte shows the character typed");
    }
    if (character < 0xD800 || character > 0xDFFF) {
      std::string utf8;
      appendUtf8(utf8, character);
      check(decodeUtf8(utf8) == character, "a character's UTF-8 form decodes to it");
    }
  }
  for (std::uint8_t byte : text) {
    if (byte >= 0x20 && byte != 0x7F) {
      check(cp437FromTyped(cp437ToUnicode(byte)) == byte, "a shown character types as its byte");
    }
    std::string shown;
    appendCellUtf8(shown, byte);
    check(decodeUtf8(shown) == cp437ToUnicode(byte), "a cell decodes to the character it shows");
  }
  return 0;
}
