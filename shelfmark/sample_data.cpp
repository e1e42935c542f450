/*
 * Copies the sample files into the drive folders and puts the outcome into words. loadSamples
 * walks the three drives in order, lists each sample folder with visibleNames and hands each name
 * to loadOne, which copies the file, records it as skipped or returns an errno. The count, the
 * skipped names and the error gather in one SampleLoad, which sampleLoadLines turns into text.
 * drivesHoldNoData uses the same listing, so hidden files count neither as samples nor as data.
 */
#include "shelfmark/sample_data.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"

#ifndef SHELFMARK_SOURCE_EXAMPLES
#define SHELFMARK_SOURCE_EXAMPLES ""
#endif

namespace shelfmark::launcher {
namespace {

constexpr char drives[] = {'A', 'B', 'C'};

std::vector<std::string> visibleNames(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> names;
  // A folder that cannot be listed counts as empty: drivesHoldNoData takes such a drive as holding
  // nothing, and loadSamples passes over it without an error.
  if (fs.listFolder(folder.c_str(), names) != 0) return {};
  std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
  std::sort(names.begin(), names.end());
  return names;
}

// One sample onto its drive, or named as skipped when the drive has that file; 0 or the errno.
int loadOne(DataAccess& access, const std::string& from, const LauncherFolders& folders,
            const std::string& name, SampleLoad& load) {
  HostFile target;
  std::string bytes;
  if (!resolveDriveFile(folders, name.c_str(), access.fs, target)) return ENOENT;
  if (target.exists) {
    load.skipped.push_back(name);
    return 0;
  }
  int error = readWholeFile(access, from, bytes);
  if (error == 0) error = putWholeFile(access, target.path, bytes, false);
  if (error == EEXIST) {  // made meanwhile by a program in another window: it stays
    load.skipped.push_back(name);
    return 0;
  }
  if (error == 0) ++load.copied;
  return error;
}

}  // namespace

bool drivesHoldNoData(FileSystem& fs, const LauncherFolders& folders) {
  return std::all_of(std::begin(drives), std::end(drives), [&](char drive) {
    return visibleNames(fs, folders.drives.of(drive).path).empty();
  });
}

std::string examplesFolder() {
  // Named without the "bin/.." it was found through, as the clerk is shown it.
  const std::string installed =
      (std::filesystem::path(ownBinaryFolder()).parent_path() / "share/shelfmark/examples")
          .string();
  if (isFolder(hostFileSystem(), installed)) return installed;
  return SHELFMARK_SOURCE_EXAMPLES;
}

SampleLoad loadSamples(DataAccess& access, const std::string& examples,
                       const LauncherFolders& folders) {
  SampleLoad load;
  for (const char drive : drives) {
    const std::string from = examples + "/" + drive;
    for (const std::string& file : visibleNames(access.fs, from)) {
      // For drive B and file PATRON.DAT, the source is B/PATRON.DAT under the examples folder and
      // the name is B:PATRON.DAT, which resolveDriveFile looks up among the drive folders.
      const std::string name = std::string(1, drive) + ":" + file;
      load.error = loadOne(access, from + "/" + file, folders, name, load);
      // The first failure ends the load, but files copied before it stay in place and remain
      // counted, so the result can describe a partial load.
      if (load.error != 0) return load;
    }
  }
  return load;
}

std::vector<std::string> sampleLoadLines(const SampleLoad& load, const std::string& examples) {
  std::vector<std::string> lines;
  for (const std::string& name : load.skipped) {
    lines.push_back("Skipped " + name + ": it is there already and stays as it is.");
  }
  lines.push_back("Loaded " + std::to_string(load.copied) + " sample files from " + examples +
                  ", skipped " + std::to_string(load.skipped.size()) + ".");
  if (load.error != 0) lines.push_back("The load stopped: " + errorWords(load.error) + ".");
  return lines;
}

}  // namespace shelfmark::launcher
