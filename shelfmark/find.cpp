/*
 * Searches a fixed list of record files in turn and prints the records in which each given word
 * occurs in some field. findRecords makes one Search, which folds the words once, and hands it the
 * rows of the list. searchFile finds and locks a file, searchLines parses its lines, and
 * holdsEveryWord decides whether show prints a record. The hit count and the identities of the
 * files already met pass from one file to the next, so one Search must serve the whole run. A line
 * that is no record does not stop it.
 */
#include "shelfmark/find.h"

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/files/drives.h"
#include "common/files/file_failure.h"
#include "common/files/file_locks.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/run_failure.h"
#include "common/screen/cp437.h"
#include "shelfmark/cp437_text.h"
#include "shelfmark/line_reader.h"
#include "shelfmark/record_kinds.h"

namespace shelfmark::launcher {
namespace {

// Every file a clerk's records are in, in the order their hits are shown.
struct SearchedFile {
  std::string_view dosName;
  const RecordKind& (*kind)();
};
constexpr SearchedFile searchedFiles[] = {
    {"A:ACCESS.DAT", accessionKind}, {"A:CARDFILE.DAT", cardFileKind}, {"A:PATRON.DAT", patronKind},
    {"B:PATRON.DAT", patronKind},    {"C:PATRON.DAT", patronKind},
};

// The words as they are compared: in code page 437, folded. A word with a character code page
// 437 lacks is in no record; it is kept as it was typed, which no folded field holds.
std::vector<std::string> foldedWords(const std::vector<std::string>& words) {
  std::vector<std::string> folded;
  for (const std::string& word : words) {
    std::string bytes, problem;
    // This reference is good for this round alone: the next emplace_back may move the strings.
    std::string& into = folded.emplace_back();
    if (cp437FromUtf8(word, bytes, problem)) {
      appendFolded(into, bytes);
    } else {
      into = "\n" + word;  // a record line holds no line feed
    }
  }
  return folded;
}

// One search over the files in turn: the words, the hits counted, the files already searched.
class Search {
 public:
  Search(Launch& launch, FileSystem& fs)
      : launch_(launch),
        fs_(fs),
        words_(foldedWords(launch.args)),
        lockWait_(lockWaitFromEnvironment()) {}

  void searchFile(std::string_view dosName, const RecordKind& kind);
  std::size_t found() const { return found_; }

 private:
  bool holdsEveryWord(const std::vector<Value>& values);
  void show(const std::string& name, std::size_t line, const RecordKind& kind,
            const std::vector<Value>& values);
  void searchLines(LineReader& lines, const std::string& name, const RecordKind& kind);

  Launch& launch_;
  FileSystem& fs_;
  std::vector<std::string> words_;
  LockWait lockWait_;
  std::vector<FileIdentity> searched_;  // a file reached by two drives is searched once
  std::size_t found_ = 0;
  std::vector<std::string> folded_;  // the fields of the line in hand, folded
};

bool Search::holdsEveryWord(const std::vector<Value>& values) {
  // The strings are kept from line to line to reuse their memory. Since appendFolded adds to what
  // is there, each is cleared first, or the fields of the line before would still match.
  folded_.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    folded_[i].clear();
    appendFolded(folded_[i], shownValue(values[i]));
  }
  // Each word must lie within one field, but different words may lie in different fields: "twain"
  // in one and "1884" in another is a hit, while a word that would run from the end of one field
  // into the next is not.
  for (const std::string& word : words_) {
    bool inSome = false;
    for (const std::string& field : folded_)
      inSome = inSome || field.find(word) != std::string::npos;
    if (!inSome) return false;
  }
  return true;
}

void Search::show(const std::string& name, std::size_t line, const RecordKind& kind,
                  const std::vector<Value>& values) {
  std::size_t width = 0;
  // The width comes from all the labels of the kind, not just those shown, so the values line up
  // alike in every record of that kind. With a longest label of 9 characters, a label of 6 is
  // followed by 9 + 2 - 6 = 5 spaces.
  for (const RecordField& field : kind.fields) width = std::max(width, field.label.size());
  std::ostream& out = launch_.out;
  out << name << " line " << line << "\n";
  for (std::size_t i : kind.shown) {
    const std::string value = shownValue(values[i]);
    if (value.empty()) continue;
    out << "  " << kind.fields[i].label << std::string(width + 2 - kind.fields[i].label.size(), ' ')
        << utf8FromCp437(value) << "\n";
  }
  out << "\n";
  ++found_;
}

void Search::searchLines(LineReader& lines, const std::string& name, const RecordKind& kind) {
  std::string line;
  std::vector<Value> values;
  while (lines.next(line)) {
    // An empty text means that the line was read as a record. Otherwise `values` is not looked at,
    // and the search goes on with the next line.
    const std::string problem = readRecordLine(kind, line, values);
    if (!problem.empty()) {
      launch_.err << "shelfmark find: " << name << " line " << lines.lineNumber() << ": "
                  << utf8FromCp437(problem) << " (skipped)\n";
    } else if (holdsEveryWord(values)) {
      show(name, lines.lineNumber(), kind, values);
    }
  }
}

// A drive folder that is missing, like a file that is, is a drive without that file: nothing
// is made by a search.
void Search::searchFile(std::string_view dosName, const RecordKind& kind) {
  // A copy, so that the flags cleared below do not change the launcher's own folders.
  DriveFolders drives = launch_.folders.drives;
  drives.a.createWhenMissing = drives.b.createWhenMissing = drives.c.createWhenMissing = false;
  HostFile file;
  try {
    file = resolveFileName(drives, dosName, fs_);
  } catch (const RunFailure&) {
    return;
  }
  FileStatus status;
  if (!file.exists || fs_.stat(file.path.c_str(), status) != 0) return;
  for (const FileIdentity& seen : searched_) {
    if (seen == status.identity) return;
  }
  // Noted before the file is checked and opened, so a file that fails is reported once and not
  // again when another drive leads to it.
  searched_.push_back(status.identity);
  const std::string name = std::string(dosName) + " (" + file.path + ")";
  auto fail = [&](const std::string& why) {
    launch_.err << "shelfmark find: " << name << ": " << why << "\n";
  };
  if (status.kind != FileKind::regular) return fail("not a plain file");
  const int fd = openLocked(fs_, file.path.c_str(), OpenFlags::read | OpenFlags::noWaitOnOpen,
                            LockKind::shared, lockWait_, steadyWaitClock());
  if (fd < 0) {
    return fail(errno == EAGAIN ? "in use by another program"
                                : fileFailureMessage(errno, FileStep::findFile));
  }
  // A failure part way through is caught here so that the close below is still reached. Hits
  // already shown stay on the screen and in the count.
  try {
    LineReader lines = fileLines(fs_, fd);
    searchLines(lines, name, kind);
  } catch (const RunFailure& failure) {
    fail(failure.what());
  }
  fs_.close(fd);
}

std::string wordList(const std::vector<std::string>& words) {
  std::string list;
  for (const std::string& word : words) list += (list.empty() ? "" : " ") + word;
  return list;
}

}  // namespace

int findRecords(Launch& launch, FileSystem& fs) {
  if (launch.args.empty()) {
    launch.err << "Usage: shelfmark find WORD...\n"
               << "Lists the books and patrons whose fields hold every WORD.\n";
    return exitUsage;
  }
  Search search(launch, fs);
  for (const SearchedFile& file : searchedFiles) search.searchFile(file.dosName, file.kind());
  if (search.found() == 0) {
    launch.out << "No book or patron holds every word of: " << wordList(launch.args) << "\n";
    // Nothing found is a failure status, whether the files held no match or were not there to
    // search.
    return exitFailure;
  }
  launch.out << search.found() << (search.found() == 1 ? " record" : " records") << " found\n";
  return exitNormal;
}

int findCommand(Launch& launch) {
  return findRecords(launch, hostFileSystem());
}

}  // namespace shelfmark::launcher
