#pragma once
// Record texts between the library's files (code page 437) and the clerk's terminal and editor
// (UTF-8), and the folded form in which a search compares them.

#include <string>
#include <string_view>

namespace shelfmark::launcher {

// The way there is common/screen/cp437.h's utf8FromCp437.

// The code page 437 bytes of UTF-8 text into `bytes`. False, with what is wrong in `problem`
// ("the character € (U+20AC) is not in code page 437"), when a character has no byte there or
// the text is no UTF-8.
bool cp437FromUtf8(std::string_view text, std::string& bytes, std::string& problem);

// `bytes` (code page 437) with capitals made small and accents dropped: "Müller" and "MÜLLER"
// are both "muller", "Æ" is "ae", "ß" is "ss". Appended to `out`.
void appendFolded(std::string& out, std::string_view bytes);

}  // namespace shelfmark::launcher
