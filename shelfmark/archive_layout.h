#pragma once
// How a backup's archive is laid out, and where each member of one goes back to: A/NAME, B/NAME
// and C/NAME for the files of the drives (whatever folder each drive is on this computer) and
// printer.conf for the settings file. A member that would land anywhere else is refused, so that
// an archive made elsewhere never writes outside the drive folders.

#include <string>
#include <string_view>

#include "shelfmark/archive_reader.h"
#include "shelfmark/launcher_folders.h"

namespace shelfmark::launcher {

constexpr std::string_view settingsMember = "printer.conf";

// "A/CARDFILE.DAT" for the file CARDFILE.DAT of drive 'A'.
std::string driveMember(char drive, std::string_view name);

// Whether a file name is a backup's own ("shelfmark-2027-01-02-051132.tar.gz"): a backup never
// holds another, even where its folder is a drive's.
bool isArchiveName(std::string_view name);

// Where a member goes back to.
struct MemberPlace {
  enum class Verdict { restored, passedOver, refused } verdict = Verdict::refused;
  char drive = 0;       // 'A', 'B' or 'C'; 0 for the settings file
  std::string folder;   // the host folder it goes back to
  std::string name;     // its name there
  std::string refusal;  // why it may not be restored: "is a symbolic link"
};

MemberPlace placeOf(const ArchiveMember& member, const LauncherFolders& folders);

// "A:CARDFILE.DAT", or "printer.conf": a member as the clerk knows the file.
std::string clerkName(const MemberPlace& place);

}  // namespace shelfmark::launcher
