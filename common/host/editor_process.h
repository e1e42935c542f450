#pragma once
// The clerk's editor run on one file, on this process's terminal, and waited for.

#include <string>
#include <string_view>
#include <vector>

namespace shelfmark {

// "code --wait" as its words: split at blanks, as the value of $VISUAL or $EDITOR is meant,
// without a shell (no quotes, no variables).
std::vector<std::string> editorWords(std::string_view command);

struct EditorRun {
  bool started = false;  // false: the program could not be started (`error` says why)
  int exitStatus = 0;    // the editor's exit status; 128 plus the signal that ended it
  std::string error;
};

// Starts `command` (editorWords) with `file` as its last argument, on the terminal this process
// has, and waits for its end.
EditorRun runEditor(std::string_view command, const std::string& file);

}  // namespace shelfmark
