#pragma once
// The batch in the card file, kept as A:CARDFILE.BAK before the entry job empties the card file.

#include "bookslip/bookslip.h"

namespace shelfmark::bookslip {

inline constexpr const char* cardBackupName = "A:CARDFILE.BAK";

// Copies the card file's bytes, under its lock, into a new file that then takes the backup's
// name, synced, so that the records are on the disk in one of the two at every moment; a card
// file that is missing or empty keeps no backup. A failure is the record files' failure, before
// anything is emptied. The line after the end names the books kept.
void keepCardBatch(Bookslip& program);

}  // namespace shelfmark::bookslip
