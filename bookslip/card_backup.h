#pragma once
// The batch in the card file, kept as A:CARDFILE.BAK before the entry job empties the card file.

#include <string>
#include <string_view>

#include "bookslip/bookslip.h"

namespace shelfmark::bookslip {

inline constexpr const char* cardBackupName = "A:CARDFILE.BAK";

// "1 book", "12 books".
std::string booksCounted(long books);

// Keeps the batch the card file holds (every byte of it, handed over by the open that empties
// the card file and already holds it to itself) in a new file that then takes the backup's
// name, synced, so that the records are on the disk in one of the two at every moment. A
// failure names A:CARDFILE.BAK and comes before anything is emptied. The line after the end
// names the books kept.
void keepCardBatch(Bookslip& program, const std::string& batch);

// The same for the batch of any drive's card file (an import onto B:), kept in `backupFile`
// ("B:CARDFILE.BAK") by the caller that holds the card file: the line that names the books kept.
std::string keepCardBatch(RecordFiles& files, std::string_view backupFile, const std::string& batch,
                          long processId);

}  // namespace shelfmark::bookslip
