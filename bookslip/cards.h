#pragma once
// The catalogue filecards of the card job: subject, title, author and shelf-list cards and the
// alignment test card. Every card is 18 printer lines on continuous filecard stock; a value too
// long for its room pushes the next item to the following line and so lengthens that card.

#include <cstddef>
#include <string_view>

#include "bookslip/bookslip.h"
#include "common/print/printer.h"

namespace shelfmark::bookslip {

// The subtitle room on the cards of a book that has subject cards.
inline constexpr std::size_t subjectCardSubtitleLength = 36;

// A biography (CAT exactly "B") carries its subject's letters where other books carry the
// author's: AB and BS change places for the print jobs; the card file keeps them as they were.
void applyBiographyExchange(BookRecord& book);

// Subject cards for a first tracing, a Dewey number or a biography; none for a letter category
// without a first tracing. An empty category counts as a letter category.
bool wantsSubjectCards(const BookRecord& book);
// Before a subject card's body: the subtitle keeps its first 36 characters, for every later
// card of the book as well.
void cutSubtitleForSubjectCards(BookRecord& book);

void printTestCard(Printer& printer);
// The heading in the title column, with a full stop after it when asked (the second card).
void printSubjectCard(Printer& printer, const BookRecord& book, std::string_view heading,
                      bool fullStop);
void printCardBody(Printer& printer, const BookRecord& book);  // always four lines
void printTitleCard(Printer& printer, const BookRecord& book);
void printAuthorCard(Printer& printer, const BookRecord& book);
void printShelfListCard(Printer& printer, const BookRecord& book);
void printTracings(Printer& printer, const BookRecord& book);  // always three lines

}  // namespace shelfmark::bookslip
