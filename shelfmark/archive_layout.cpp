/*
 * Decides where an archive member goes back to and names members for the archive and the clerk.
 * placeOf runs the checks that hold for every member first, then hands folders to placeOfFolder
 * and the rest to placeOfFile. Nothing is read or written here: the answer is a MemberPlace, whose
 * verdict tells restored, passed over or refused.
 */
#include "shelfmark/archive_layout.h"

#include <algorithm>

#include "common/files/file_system.h"

namespace shelfmark::launcher {
namespace {

constexpr std::string_view archivePrefix = "shelfmark-";
constexpr std::string_view archiveSuffix = ".tar.gz";

MemberPlace refused(std::string why) {
  // The verdict is left alone, since a new MemberPlace starts as refused.
  MemberPlace place;
  place.refusal = std::move(why);
  return place;
}

// Compares whole parts between slashes: "A/../X" gives "A", then ".." and is caught, while "A/..X"
// passes.
bool climbsOut(std::string_view name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    // Without a further slash the part runs to the end of the name, and the next start lies past
    // it, which ends the loop.
    const std::size_t slash = std::min(name.find('/', start), name.size());
    if (name.substr(start, slash - start) == "..") return true;
    start = slash + 1;
  }
  return false;
}

// Links and devices would let an archive from elsewhere reach past the drive folders, or put
// something there that no program can read as a file.
std::string refusalOfKind(MemberKind kind) {
  switch (kind) {
    case MemberKind::symbolicLink:
      return "is a symbolic link";
    case MemberKind::hardLink:
      return "is a hard link";
    case MemberKind::device:
      return "is a device";
    case MemberKind::other:
      return "is not a plain file";
    case MemberKind::file:
    case MemberKind::folder:
      break;
  }
  return "";
}

// The folder of a member "A/..." and its file's name after the slash; drive 0 when the first
// part names no drive.
char driveOf(std::string_view name) {
  if (name.size() < 2 || name[1] != '/') return 0;
  return name[0] == 'A' || name[0] == 'B' || name[0] == 'C' ? name[0] : 0;
}

MemberPlace placeOfFolder(const ArchiveMember& member) {
  std::string_view name = member.name;
  while (name.ends_with('/')) name.remove_suffix(1);
  // "A/" has become "A" by now and is passed over; "A/SUB" is refused.
  if (name == "A" || name == "B" || name == "C") {
    MemberPlace place;
    place.verdict = MemberPlace::Verdict::passedOver;
    place.drive = name[0];
    return place;
  }
  return refused("is a folder, and the drives hold none");
}

MemberPlace placeOfFile(const ArchiveMember& member, const LauncherFolders& folders) {
  const std::string_view name = member.name;
  MemberPlace place;
  place.verdict = MemberPlace::Verdict::restored;
  // Asked before the drive, as this name has none; drive stays 0, by which clerkName knows the
  // settings file.
  if (name == settingsMember) {
    place.folder = parentFolder(folders.settingsFile);
    place.name = folders.settingsFile.substr(place.folder.size() + 1);
    return place;
  }
  const char drive = driveOf(name);
  if (drive == 0) return refused("belongs to no drive (A/, B/ or C/)");
  const std::string_view file = name.substr(2);
  // ".." needs no test here only because placeOf has already run climbsOut; keep that order.
  if (file.empty() || file == "." || file.find('/') != std::string_view::npos) {
    return refused("is in a folder of its own, and the drives hold none");
  }
  place.drive = drive;
  place.folder = folders.drives.of(drive).path;
  place.name = std::string(file);
  return place;
}

}  // namespace

std::string driveMember(char drive, std::string_view name) {
  return std::string(1, drive) + "/" + std::string(name);
}

bool isArchiveName(std::string_view name) {
  // Only the two ends are compared, so "shelfmark-x.tar.gz" counts as a backup too.
  return name.starts_with(archivePrefix) && name.ends_with(archiveSuffix);
}

MemberPlace placeOf(const ArchiveMember& member, const LauncherFolders& folders) {
  if (member.name.empty()) return refused("has no name");
  if (member.name.front() == '/') return refused("is a whole path, outside the drive folders");
  if (climbsOut(member.name)) return refused("climbs out of the drive folders with ..");
  const std::string kind = refusalOfKind(member.kind);
  if (!kind.empty()) return refused(kind);
  if (member.kind == MemberKind::folder) return placeOfFolder(member);
  return placeOfFile(member, folders);
}

std::string clerkName(const MemberPlace& place) {
  if (place.drive == 0) return place.name;
  return std::string(1, place.drive) + ":" + place.name;
}

}  // namespace shelfmark::launcher
