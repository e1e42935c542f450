#pragma once
// The batch in the card file, kept as A:CARDFILE.BAK before the entry job empties the card file.

#include <optional>
#include <string>
#include <string_view>

#include "bookslip/bookslip.h"

namespace shelfmark::bookslip {

inline constexpr const char* cardBackupName = "A:CARDFILE.BAK";

// Copies the card file's bytes, under its lock, into a new file that then takes the backup's
// name, synced, so that the records are on the disk in one of the two at every moment; a card
// file that is missing or empty keeps no backup. A failure is the record files' failure, before
// anything is emptied. The line after the end names the books kept.
void keepCardBatch(Bookslip& program);

// The same for any card file and its backup (an import onto another drive): the line that names
// the books kept, none when nothing was kept. The card file is opened through `files`, which
// must not hold it open already.
std::optional<std::string> keepCardBatch(RecordFiles& files, std::string_view cardFile,
                                         std::string_view backupFile, long processId);

// Every byte of a file the caller holds locked; a failure is the record files' failure.
std::string readAllBytes(FileSystem& fs, const std::string& path);

}  // namespace shelfmark::bookslip
