#pragma once
// Replacing a file by its sorted copy without ever losing it. The command interpreter does not
// say whether a sort worked (a missing filter, a full disk, a Control-Z that ended its input
// early, records ended by a carriage return alone, which the sort takes for one line), so the
// original may go only when the sort's output holds every line of it, in order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/files/file_system.h"
#include "common/files/record_file.h"

namespace shelfmark {

// The lines of a file in a form that does not depend on their order (how many, how many bytes,
// two sums of their hashes), and whether they came in the sort's order. Each line counts with
// its line end. Fed in pieces that may end anywhere.
class LineTally {
 public:
  // The original's tally: a Control-Z is a byte like any other, except one that ends the file
  // followed by nothing but line ends, which is the old end-of-file mark and no line; a last
  // line without a line end counts with the one the sort gives it. The copy's tally takes
  // every byte as it is.
  enum class Side { original, copy };
  explicit LineTally(Side side) : side_(side) {}

  void add(std::string_view bytes);
  void finish();  // after the last piece

  // False whenever the original ends a line with a carriage return alone: the record reader
  // ends a record there, the sort (a line ends at its line feed, as `sort -f` has it) does not,
  // so what it made of the file is not the file's records in order.
  bool sameLines(const LineTally& other) const;
  bool inOrder() const { return inOrder_; }

 private:
  void addData(std::string_view bytes);
  void noteReturnsAlone(std::string_view bytes);  // the original's carriage returns before no LF
  void takeLine(std::string_view line);

  Side side_;
  std::string partial_;   // a line begun in an earlier piece
  std::string mark_;      // a Control-Z and the line ends after it, not yet known to be data
  std::string previous_;  // the copy's last line, without its line feed
  bool inOrder_ = true;
  bool afterReturn_ = false;  // the last piece ended in a carriage return
  bool returnAlone_ = false;  // a carriage return with no line feed after it, not at the end
  std::uint64_t lines_ = 0;
  std::uint64_t bytes_ = 0;
  std::uint64_t sumA_ = 0;
  std::uint64_t sumB_ = 0;
};

// Whether `copy` holds every line of `original` and nothing more, in the sort's order: each
// line as often as there, bytes after a Control-Z included. Only a Control-Z that ends the file
// may be missing, with the line ends after it. A difference slips through only when two sets
// of lines give the same 128-bit sums, which no fault does by chance.
bool copyHoldsEveryLine(std::string_view original, std::string_view copy);

// The same for two host files; false when either is no regular file or cannot be read.
bool sortedCopyComplete(const std::string& originalPath, const std::string& copyPath,
                        FileSystem& fs);

// True when `sorted` holds the whole of `original`, which may then be deleted and `sorted`
// renamed in its place. Otherwise `original` stays as it is, a file the sort left in `sorted`
// is removed (so that a later rename cannot take a part for the whole; anything else there, a
// folder say, is no file the sort wrote and stays), the console shows
// "<original> left unsorted: the sort did not complete." and "Hit any key to continue" on the
// next lines, a key is awaited, and the answer is false.
bool acceptSortedCopy(Console& console, RecordFiles& files, std::string_view original,
                      std::string_view sorted);

// The notice of a file left as it was: "<original> left unsorted: the sort did not complete.",
// "Hit any key to continue", and the key.
void showLeftUnsorted(Console& console, std::string_view original);

}  // namespace shelfmark
