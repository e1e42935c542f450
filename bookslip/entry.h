#pragma once
// The entry job: one batch of books typed at the keyboard into the card file, each book through
// its questions, its review and its confirmation. Also the pieces of the dialogue that the
// corrections of the review ask again.

#include <string>
#include <string_view>

#include "bookslip/bookslip.h"
#include "common/console/screen_table.h"

namespace shelfmark::bookslip {

// Clears the 18 fields and asks every question of one book, in order.
void askBook(Bookslip& program);

void askJuvenile(Bookslip& program);           // J
void askBinding(Bookslip& program);            // PB
void askCollection(Bookslip& program);         // R
void askTitleBlock(Bookslip& program);         // T1, T2, S, AU and AB, PUB, DP
void askCategory(Bookslip& program);           // CAT, and BS for a biography
void askLibraryOfCongress(Bookslip& program);  // LC
void askCrossIndex(Bookslip& program);         // S1, S2, S3 (a biography or a Dewey number only)
void askAcquisition(Bookslip& program);        // AQ, PR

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

// Shared with the corrections of the review.
ScreenTable collectionScreen();        // the collection question's screen
void showCodeTable(Console& console);  // the category codes, one line each
// The explanation of a too-long first title line, the ruler and the retyped line into T1. The
// entry dialogue and the correction of the title show the same block but for the column of its
// warning line: `warningColumn` is 18 in the one and 17 in the other.
void askShortenedTitle(Bookslip& program, int warningColumn);
// The bell and the "OOPS!" lines on a cleared screen; the category is then shown below them.
void showWrongCategory(Console& console);

}  // namespace shelfmark::bookslip
