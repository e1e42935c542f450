#pragma once
// The command lines a program hands the command interpreter, built from its file names, so that
// a name is spelled once, where the program names its files.

#include <string>
#include <string_view>

namespace shelfmark {

// "SORT <A:ACCESS.DEW >A:SORTED.DEW"
inline std::string sortCommandLine(std::string_view input, std::string_view output) {
  std::string line = "SORT <";
  line.append(input).append(" >").append(output);
  return line;
}

// "COPY A:PATRON.DAT"
inline std::string copyCommandLine(std::string_view file) {
  return std::string("COPY ").append(file);
}

}  // namespace shelfmark
