#pragma once
// When the last good backup was made, noted in the Shelfmark folder (the file last-backup, the
// moment in seconds since 1970) by every backup that proved its archive, wherever the archive
// went: a backup onto a USB stick counts as much as one into the Backups folder.

#include <chrono>
#include <optional>
#include <string>

#include "common/files/file_system.h"
#include "shelfmark/launcher_folders.h"

namespace shelfmark::launcher {

using Moment = std::chrono::system_clock::time_point;

std::string backupStampFile(const LauncherFolders& folders);

// None when no backup was ever noted (or the note cannot be read).
std::optional<Moment> lastBackupTime(const LauncherFolders& folders, FileSystem& fs);

// Notes `when`, written whole under a temporary name and renamed; 0, or -1 with errno.
int noteBackupTime(const LauncherFolders& folders, FileSystem& fs, Moment when, long processId);

// The menu's line when the last backup is more than a week old, or none was ever made:
// "The last backup was 9 days ago: choose Back up".
std::optional<std::string> backupReminder(const LauncherFolders& folders, Moment now);
std::optional<std::string> backupReminder(const LauncherFolders& folders, Moment now,
                                          FileSystem& fs);

}  // namespace shelfmark::launcher
