#include "common/host/editor_process.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/host/child_process.h"

namespace shelfmark {

std::vector<std::string> editorWords(std::string_view command) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = command.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    const std::size_t end = std::min(command.find_first_of(" \t", pos), command.size());
    words.emplace_back(command.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

EditorRun runEditor(std::string_view command, const std::string& file) {
  std::vector<std::string> words = editorWords(command);
  EditorRun run;
  if (words.empty()) {
    run.error = "no editor named";
    return run;
  }
  words.push_back(file);
  // A Control-C or Control-\ typed while the editor runs is the editor's: the launcher ignores
  // them meanwhile, as it would otherwise end and leave the clerk's copy behind.
  ChildProgram editor;
  editor.path = words.front();
  editor.words = words;
  editor.lookInPath = true;
  const int status = runChildProgram(editor);
  if (status < 0) {
    run.error = words.front() + ": " + std::strerror(errno);
    return run;
  }
  run.started = true;
  run.exitStatus = status;
  return run;
}

}  // namespace shelfmark
