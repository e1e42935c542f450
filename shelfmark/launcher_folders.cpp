/*
 * Builds the launcher's host paths from the environment. The home comes first, because C:, the
 * Printed folder and printer.conf are all formed from it.
 */
#include "shelfmark/launcher_folders.h"

#include <filesystem>

#include "common/host/host_environment.h"

namespace shelfmark::launcher {
namespace {

std::string whole(const std::string& path) {
  // Works on the text of the path alone: the folder need not exist, and symbolic links are not
  // followed.
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

LauncherFolders launcherFoldersFromEnvironment() {
  LauncherFolders folders;
  folders.home = whole(shelfmarkHome());
  folders.drives = driveFoldersFromEnvironment();
  folders.drives.a.path = whole(folders.drives.a.path);
  folders.drives.b.path = whole(folders.drives.b.path);
  folders.drives.c = DriveFolder{folders.home + "/C", true};
  folders.printed = folders.home + "/Printed";
  folders.settingsFile = folders.home + "/printer.conf";
  return folders;
}

}  // namespace shelfmark::launcher
