#pragma once
// The card file A:CARDFILE.DAT (one 18-field record line per book of the batch) and the
// accession register A:ACCESS.DAT (11 fields per book, only ever appended to).

#include <span>
#include <vector>

#include "bookslip/bookslip.h"
#include "common/values.h"

namespace shelfmark::bookslip {

// The 18 fields of a card-file line, in their order: what appendCardRecord writes of a book.
std::vector<Value> cardRecordItems(const BookRecord& book);
// The 18 fields of one card-file line read back into `book`, their texts taken out of `fields`
// (each left with the book's former text) so that a reading loop does not allocate per book.
void takeCardFields(std::span<Value> fields, BookRecord& book);

// Empties or creates the card file on channel 1; the batch it held is kept first, in
// A:CARDFILE.BAK (card_backup.h), while the card file is already held for the emptying.
void openCardFileForOutput(Bookslip& program);
void appendCardRecord(Bookslip& program);      // writes program.book as 18 text fields
void openCardFileForInput(Bookslip& program);  // channel 1, from its first line
bool cardFileAtEnd(Bookslip& program);
void readCardRecord(Bookslip& program);  // 18 text fields into program.book
// At the end of a card job (card file open for input on channel 1): appends every book of the
// card file to the register, then closes all files.
void updateAccessionRegister(Bookslip& program);

}  // namespace shelfmark::bookslip
