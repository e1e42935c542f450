// DIR NAME: the interpreter's listing of the files a name (or a pattern with * and ?) matches,
// with their sizes and times and the free space of the drive:
//
//    Volume in drive A has no label
//    Directory of A:\    (every drive is shown as its root)
//
//   ACCESS   DAT    123456  12-23-26  12:34p
//           1 File(s)    987654 bytes free

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <cstdio>
#include <ctime>

#include "common/run_failure.h"
#include "common/shell/shell_commands.h"

namespace shelfmark {

namespace {

// "ACCESS   DAT    123456  12-23-26  12:34p"
std::string entryLine(const HostFile& file, const struct stat& info) {
  std::string name = file.dosName;
  std::string extension;
  std::size_t point = name.find('.');
  if (point != std::string::npos) {
    extension = name.substr(point + 1);
    name.resize(point);
  }
  std::tm time{};
  ::localtime_r(&info.st_mtime, &time);
  int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
  std::string size =
      S_ISDIR(info.st_mode) ? "<DIR>    " : std::to_string(static_cast<long long>(info.st_size));
  char line[128];
  std::snprintf(line, sizeof line, "%-8s %-3s %9s  %02d-%02d-%02d  %2d:%02d%c", name.c_str(),
                extension.c_str(), size.c_str(), time.tm_mon + 1, time.tm_mday, time.tm_year % 100,
                hour, time.tm_min, time.tm_hour < 12 ? 'a' : 'p');
  return line;
}

unsigned long long bytesFree(FileSystem& fs, const std::string& folder) {
  struct statvfs info;
  if (fs.statvfs(folder.c_str(), &info) != 0) return 0;
  return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

std::string summaryLine(int files, unsigned long long free) {
  char line[96];
  std::snprintf(line, sizeof line, "%9d File(s) %9llu bytes free", files, free);
  return line;
}

}  // namespace

void dirCommand(const CommandLine& line, ShellContext& shell) {
  std::string pattern = line.words.empty() ? "*.*" : line.words[0];
  if (pattern.size() == 2 && pattern[1] == ':') pattern += "*.*";  // DIR A: lists the drive
  char drive = pattern.size() >= 2 && pattern[1] == ':'
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])))
                   : 'C';
  std::vector<HostFile> files;
  try {
    files = matchFileNames(shell.drives, pattern, shell.fs);
  } catch (const RunFailure& failure) {
    return shell.show(nameProblemText(failure.message(), pattern));
  }
  shell.show(std::string(" Volume in drive ") + drive + " has no label");
  shell.show(std::string(" Directory of ") + drive + ":\\");
  shell.show("");
  int listed = 0;
  for (const HostFile& file : files) {
    struct stat info;
    if (shell.fs.stat(file.path.c_str(), &info) != 0) continue;  // gone since the folder was read
    shell.show(entryLine(file, info));
    ++listed;
  }
  if (listed == 0) return shell.show(shellText::fileNotFound);
  shell.show(summaryLine(listed, bytesFree(shell.fs, shell.drives.of(drive).path)));
}

}  // namespace shelfmark
