/*
 * Keeps the time of the last backup as decimal seconds in a small file and turns its age into a
 * reminder. noteBackupTime writes the file, lastBackupTime reads it back, and backupReminder
 * measures it against the `now` it is given.
 */
#include "shelfmark/backup_stamp.h"

#include <cerrno>
#include <charconv>

#include "common/host/host_file_system.h"
#include "shelfmark/open_file.h"

namespace shelfmark::launcher {
namespace {

constexpr auto reminderAge = std::chrono::days(7);

int failedRemoving(FileSystem& fs, const std::string& path) {
  // The unlink may set errno itself, and the caller is to learn why the note failed.
  const int error = errno;
  fs.unlink(path.c_str());
  errno = error;
  return -1;
}

}  // namespace

std::string backupStampFile(const LauncherFolders& folders) {
  return folders.home + "/last-backup";
}

std::optional<Moment> lastBackupTime(const LauncherFolders& folders, FileSystem& fs) {
  const int fd = fs.open(backupStampFile(folders).c_str(), OpenFlags::read);
  if (fd < 0) return std::nullopt;
  OpenFile file(fs, fd);
  char text[32];
  const std::int64_t got = readAll(fs, fd, text, sizeof text);
  if (got <= 0) return std::nullopt;
  long long seconds = 0;
  // The text has no terminating zero, so `got` bounds the parse. It stops at the newline:
  // "1800000000\n" gives 1800000000, while a lone newline gives an error and so no time.
  const auto [end, error] = std::from_chars(text, text + got, seconds);
  if (error != std::errc() || end == text) return std::nullopt;
  return Moment(std::chrono::seconds(seconds));
}

int noteBackupTime(const LauncherFolders& folders, FileSystem& fs, Moment when, long processId) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch());
  const std::string temporary = temporaryName(folders.home, "stamp", processId);
  const int error = writeNewFileSynced(fs, temporary, std::to_string(seconds.count()) + "\n");
  // writeNewFileSynced returns its error and rename sets errno; this brings both into errno for
  // failedRemoving.
  if (error != 0) errno = error;
  if (error != 0 || fs.rename(temporary.c_str(), backupStampFile(folders).c_str()) != 0) {
    return failedRemoving(fs, temporary);
  }
  return 0;
}

std::optional<std::string> backupReminder(const LauncherFolders& folders, Moment now,
                                          FileSystem& fs) {
  const std::optional<Moment> last = lastBackupTime(folders, fs);
  if (!last) return "No backup has been made yet: choose Back up";
  const auto age = now - *last;
  // Exactly 7 days is still quiet. The cast below drops part days, so 9 days and 20 hours reads as
  // 9. A time later than `now` gives a negative age and no reminder.
  if (age <= reminderAge) return std::nullopt;
  const auto days = std::chrono::duration_cast<std::chrono::days>(age).count();
  return "The last backup was " + std::to_string(days) + " days ago: choose Back up";
}

std::optional<std::string> backupReminder(const LauncherFolders& folders, Moment now) {
  return backupReminder(folders, now, hostFileSystem());
}

}  // namespace shelfmark::launcher
