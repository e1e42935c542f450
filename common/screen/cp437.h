#pragma once
// Code page 437, the 8-bit character set of the library's files and printer, against Unicode,
// which the terminal speaks (as UTF-8).

#include <optional>
#include <string>
#include <string_view>

namespace shelfmark {

// The character a code page 437 byte shows on screen. The control bytes 1 to 31 and 127 show
// their classic glyphs (smileys, card suits, arrows, the house); byte 0 shows as a blank.
char32_t cp437ToUnicode(unsigned char byte);

// The code page 437 byte of a character typed at the keyboard: the printable bytes only (32 to
// 126 and 128 to 255), so a typed glyph never becomes a control byte. None when the character
// has no such form.
std::optional<unsigned char> cp437FromTyped(char32_t character);

// The length of the UTF-8 sequence that `lead` starts (1 to 4), or 0 for a byte that starts none.
int utf8SequenceLength(unsigned char lead);

// The character of one whole UTF-8 sequence; none when it is malformed (a bad continuation byte,
// an overlong form, a surrogate, beyond U+10FFFF).
std::optional<char32_t> decodeUtf8(std::string_view sequence);

void appendUtf8(std::string& out, char32_t character);

// Appends what a screen cell holding `byte` is drawn as: its character in UTF-8.
inline void appendCellUtf8(std::string& out, unsigned char byte) {
  appendUtf8(out, cp437ToUnicode(byte));
}

// Code page 437 text (a record's field) in UTF-8: every byte as the character it shows, the
// control bytes and the house (127) as their glyphs, so that the way back gives the same byte.
// Appended to `out`.
void appendUtf8FromCp437(std::string& out, std::string_view bytes);
std::string utf8FromCp437(std::string_view bytes);

}  // namespace shelfmark
