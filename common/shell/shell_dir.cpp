// DIR NAME: the interpreter's listing of the files a name (or a pattern with * and ?) matches,
// with their sizes and times and the free space of the drive:
//
//    Volume in drive A has no label
//    Directory of A:\    (every drive is shown as its root)
//
//   ACCESS   DAT    123456  12-23-26  12:34p
//           1 File(s)    987654 bytes free

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "common/run_failure.h"
#include "common/shell/shell_commands.h"

namespace shelfmark {

namespace {

// "ACCESS   DAT    123456  12-23-26  12:34p"
std::string entryLine(const HostFile& file, const FileStatus& status) {
  std::string name = file.dosName;
  std::string extension;
  std::size_t point = name.find('.');
  if (point != std::string::npos) {
    extension = name.substr(point + 1);
    name.resize(point);
  }
  const LocalTime& time = status.modified;
  int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
  std::string size = status.kind == FileKind::folder
                         ? "<DIR>    "
                         : std::to_string(static_cast<long long>(status.size));
  char line[128];
  std::snprintf(line, sizeof line, "%-8s %-3s %9s  %02d-%02d-%02d  %2d:%02d%c", name.c_str(),
                extension.c_str(), size.c_str(), time.month, time.day, time.year % 100, hour,
                time.minute, time.hour < 12 ? 'a' : 'p');
  return line;
}

unsigned long long bytesFree(FileSystem& fs, const std::string& folder) {
  std::uint64_t bytes = 0;
  if (fs.freeSpace(folder.c_str(), bytes) != 0) return 0;
  return bytes;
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
    FileStatus status;
    if (shell.fs.stat(file.path.c_str(), status) != 0) continue;  // gone since the folder was read
    shell.show(entryLine(file, status));
    ++listed;
  }
  if (listed == 0) return shell.show(shellText::fileNotFound);
  shell.show(summaryLine(listed, bytesFree(shell.fs, shell.drives.of(drive).path)));
}

}  // namespace shelfmark
