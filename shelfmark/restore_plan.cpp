/*
 * Reads an archive's members into a plan of files to restore and reasons to refuse, and prints
 * that plan for the clerk. Nothing is written to a drive here. planRestore sorts the members by
 * the verdict of placeOf, then checks the gathered files for double names and missing drives. A
 * file refused by those later checks stays in the list, so a caller must look at the refusals
 * before using the files.
 */
#include "shelfmark/restore_plan.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <set>

#include "common/host/file_printer_device.h"
#include "common/host/local_clock.h"

namespace shelfmark::launcher {
namespace {

std::string dateOf(std::int64_t modifiedSeconds) {
  const std::tm local = localCalendarTime(
      std::chrono::system_clock::time_point(std::chrono::seconds(modifiedSeconds)));
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// A restore writes one file per name; an archive holding a name twice was not made by a backup.
void refuseTwice(RestorePlan& plan) {
  // insert tells by `second` whether the name was new. A name held three times gives two refusals.
  std::set<std::string> seen;
  for (const RestoredFile& file : plan.files) {
    if (!seen.insert(file.member.name).second) {
      plan.refusals.push_back(file.member.name + ": is in the archive twice");
    }
  }
}

void refuseUnreachable(RestorePlan& plan, FileSystem& fs, const LauncherFolders& folders) {
  for (const RestoredFile& file : plan.files) {
    // Drive 0 always counts as reachable, so the message below has a real drive letter to print.
    if (!placeReachable(fs, file.place, folders)) {
      plan.refusals.push_back(file.member.name + ": drive " + std::string(1, file.place.drive) +
                              ": " + file.place.folder + " is not there");
    }
  }
}

}  // namespace

bool placeReachable(FileSystem& fs, const MemberPlace& place, const LauncherFolders& folders) {
  if (isFolder(fs, place.folder)) return true;
  // Drive 0 is tested first, so the drives are not asked for a letter that is none. A missing
  // folder passes here because restoreFile makes it before writing.
  return place.drive == 0 || folders.drives.of(place.drive).createWhenMissing;
}

RestorePlan planRestore(FileSystem& fs, const std::string& archive,
                        const LauncherFolders& folders) {
  RestorePlan plan;
  ArchiveReader reader(fs, archive);
  ArchiveMember member;
  while (reader.next(member)) {
    const MemberPlace place = placeOf(member, folders);
    if (place.verdict == MemberPlace::Verdict::refused) {
      // A member passed over matches neither branch and leaves no trace in the plan.
      plan.refusals.push_back(member.name + ": " + place.refusal);
    } else if (place.verdict == MemberPlace::Verdict::restored) {
      plan.files.push_back({member, place});
    }
  }
  // Both checks go through the finished list, so they must follow the loop.
  refuseTwice(plan);
  refuseUnreachable(plan, fs, folders);
  return plan;
}

void listPlan(const RestorePlan& plan, const std::string& archive, std::ostream& out) {
  out << archive << " holds " << groupedCount(plan.files.size())
      << (plan.files.size() == 1 ? " file:\n" : " files:\n");
  for (const RestoredFile& file : plan.files) {
    // setw holds for the next item only, while left and right last until changed, so right is set
    // again for the number. A longer name is not cut; it pushes its line to the right.
    out << "  " << std::left << std::setw(14) << clerkName(file.place) << std::right
        << std::setw(14) << groupedCount(static_cast<std::uint64_t>(file.member.size)) << " bytes  "
        << dateOf(file.member.modifiedSeconds) << "  to " << file.place.folder << "\n";
  }
}

}  // namespace shelfmark::launcher
