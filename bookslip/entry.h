#pragma once
// The entry job: one batch of books typed at the keyboard into the card file, each book through
// its questions (questions.h), its review and its confirmation; and the rules its answers keep.

#include <string>
#include <string_view>

#include "bookslip/bookslip.h"

namespace shelfmark::bookslip {

// Clears the 18 fields and asks every question of one book, in order.
void askBook(Bookslip& program);

// The answers as the card file keeps them.
std::string normaliseJuvenile(std::string_view answer);          // "J", "YA" or empty
std::string normaliseBinding(std::string_view answer);           // "pb" or empty
std::string normaliseCollection(std::string_view answer);        // "R", "NW", "LP", "V" or empty
std::string normaliseCategory(std::string_view answer);          // "b" becomes "B", else as typed
std::string normaliseSubtitle(std::string_view answer);          // its first 36 characters
std::string normaliseBiographySubject(std::string_view answer);  // its first 3 characters

inline constexpr std::size_t titleLineLength = 36;  // what one line of a filecard holds
bool isTitleTooLong(std::string_view T1);
// A category the catalogue has no section for: empty, or beginning with a capital J or Y (the
// juvenile and young-adult marks are asked on their own).
bool isRefusedCategory(std::string_view CAT);

// The three letters of the call number: the first character of the author as typed, the next
// two raised to capitals; a shorter author is padded with blanks.
std::string authorLetters(std::string_view AU);

}  // namespace shelfmark::bookslip
