#pragma once
// Another program run to its end, as a shell runs a command: its words, the folder it starts in
// and the settings it is given, and its exit status the way a shell reports it.

#include <string>
#include <utility>
#include <vector>

namespace shelfmark {

struct ChildProgram {
  std::string path;                // the program's whole path, not looked up in PATH
  std::vector<std::string> words;  // its argv, the name it is started under first
  std::string folder;              // its working directory
  // Settings given to it over the launcher's own environment: set, or replaced when present.
  std::vector<std::pair<std::string, std::string>> settings;
};

// Starts the program and waits for its end. Meanwhile the launcher ignores SIGINT and SIGQUIT,
// as a shell does, so that Control-C on the terminal reaches the program alone; the program
// starts with every signal at its default. Returns its exit status, 128 plus the signal number
// when a signal ended it, or -1 with errno when it could not be started at all.
int runChildProgram(const ChildProgram& program);

// A new empty file in the temporary folder that only this user may read, for what a program
// started hands back (its lines after the end); removed when this ends.
class PrivateTemporaryFile {
 public:
  PrivateTemporaryFile();  // throws std::runtime_error when none can be made
  ~PrivateTemporaryFile();
  PrivateTemporaryFile(const PrivateTemporaryFile&) = delete;
  PrivateTemporaryFile& operator=(const PrivateTemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  std::string contents() const;  // what it holds now

 private:
  std::string path_;
};

}  // namespace shelfmark
