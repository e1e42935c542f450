#pragma once
// What a restore would do, read from the archive before anything is touched: each file, its size
// and time, and where it goes back to; and every member refused, each with its reason, since one
// refused member is enough to restore nothing from an archive.

#include <iosfwd>
#include <string>
#include <vector>

#include "shelfmark/archive_layout.h"

namespace shelfmark::launcher {

struct RestoredFile {
  ArchiveMember member;
  MemberPlace place;
};

struct RestorePlan {
  std::vector<RestoredFile> files;    // in the archive's order
  std::vector<std::string> refusals;  // "../x: climbs out of the drive folders with .."
};

// Throws ArchiveFailure when the archive cannot be read.
RestorePlan planRestore(FileSystem& fs, const std::string& archive, const LauncherFolders& folders);

// The list the clerk confirms: one line for each file, its size and date and the drive folder
// it goes back to.
void listPlan(const RestorePlan& plan, const std::string& archive, std::ostream& out);

// Whether the folder a file goes back to is there or may be made: a drive named by the
// environment (a USB stick) that is not there is not written to.
bool placeReachable(FileSystem& fs, const MemberPlace& place, const LauncherFolders& folders);

}  // namespace shelfmark::launcher
