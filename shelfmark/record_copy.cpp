/*
 * Turns a record file's code page 437 bytes into UTF-8 text and back, one line per record.
 * checkCopy reports every bad line, not just the first, and its records are complete only when its
 * problems are empty.
 */
#include "shelfmark/record_copy.h"

#include "common/files/record_writer.h"
#include "common/screen/cp437.h"
#include "shelfmark/cp437_text.h"
#include "shelfmark/line_reader.h"

namespace shelfmark::launcher {

std::string utf8Copy(std::string_view fileBytes) {
  std::string copy;
  LineReader lines = textLines(fileBytes, true);
  std::string line;
  while (lines.next(line)) copy += utf8FromCp437(line) + "\n";
  return copy;
}

CheckedCopy checkCopy(const RecordKind& kind, std::string_view copy) {
  // Cuts surplus line ends only: "x\n\n\n" becomes "x\n". An empty line between records stays and
  // is reported by readRecordLine.
  while (copy.ends_with("\n\n") || copy.ends_with("\n\r\n")) {
    copy.remove_suffix(copy.ends_with("\n\n") ? 1 : 2);
  }
  CheckedCopy checked;
  LineReader lines = textLines(copy, false);
  std::string line, bytes, problem;
  std::vector<Value> values;
  while (lines.next(line)) {
    if (!cp437FromUtf8(line, bytes, problem)) {
      checked.problems.push_back({lines.lineNumber(), problem});
      continue;
    }
    problem = readRecordLine(kind, bytes, values);
    if (!problem.empty()) {
      // The message may quote the field's own bytes, which are in code page 437.
      checked.problems.push_back({lines.lineNumber(), utf8FromCp437(problem)});
    } else if (checked.problems.empty()) {
      // After the first problem records are no longer gathered, but the later lines are still
      // checked.
      checked.records.push_back(values);
    }
  }
  return checked;
}

void writeRecordLines(FileSystem& fs, int fd, const std::vector<std::vector<Value>>& records) {
  RecordWriter writer(fs, fd, 0);
  for (const std::vector<Value>& record : records) writer.writeRecord(record);
  writer.close();
}

}  // namespace shelfmark::launcher
