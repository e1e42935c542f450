#pragma once
// The record line as every data file of the suite holds it, and where its data ends:
//   "Smith","Jo",96691<CR><LF>
// Text fields are quoted, numbers bare, every line ends with CR LF. The data ends at the end of
// the file or at its first Control-Z. Record files, the sort filter and the check that a sorted
// copy is whole all go by these definitions.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace shelfmark {

inline constexpr char controlZ = 26;                       // the end of data
inline constexpr std::string_view recordLineEnd = "\r\n";  // after every record line

// Appending looks this far back from the end of the file for the Control-Z that ends the data:
// DOS editors and copies pad the file's last record of 128 characters with Control-Z.
inline constexpr std::size_t controlZWindow = 128;

// What a last line ending in `last` lacks of a line end, written elsewhere without one: a line
// feed after a carriage return, CR LF after anything else. A line feed alone counts as an ended
// line, for every use alike: the append writes the new record straight after it, the sort keeps
// it as the line it is, and the check of a sorted copy counts nothing for it. Adding CR LF there
// would leave an empty line, which reads as an empty field that shifts every field after it and
// which the sort puts before every record.
inline std::string_view missingLineEnd(char last) {
  if (last == '\n') return "";
  if (last == '\r') return recordLineEnd.substr(1);
  return recordLineEnd;
}

// The record lines of a file's bytes, for a count a clerk is told: each line end, and a last line
// that has none.
inline long recordLineCount(std::string_view bytes) {
  long lines = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() != '\n') ++lines;
  return lines;
}

}  // namespace shelfmark
