// The check before a file is replaced by its sorted copy: every line of the original, bytes
// after a Control-Z included, in the copy, and the copy in order.

#include "common/records/sorted_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/sort/external_sort.h"
#include "tests/real_disk.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::realDisk;

// Kept as a string of its own to be joined with +. Written inside a literal, the escape would
// swallow a following letter such as c or a as a further hexadecimal digit.
const std::string z(1, '\x1a');

TEST(SortedCopyCheck, TheCopyMustHoldEveryLineOfTheOriginalInOrder) {
  struct Case {
    const char* name;
    std::string original, copy;
    bool holds;
  };
  // The copy is compared with what the sort should make of the original, so a last line without a
  // line end must have one in the copy, CR LF or just the missing LF. A single Control-Z followed
  // by nothing but line ends may be dropped; once any other byte follows, what comes after it has
  // to be in the copy. Lines that are equal when folded are ordered by their bytes, so A (65)
  // comes before a (97).
  const Case cases[] = {
      {"sorted", "b\r\na\r\nc\r\n", "a\r\nb\r\nc\r\n", true},
      {"empty file", "", "", true},
      {"a line short", "b\r\na\r\nc\r\n", "a\r\nb\r\n", false},
      {"a line twice for another", "b\r\na\r\n", "a\r\na\r\n", false},
      {"same bytes, lines apart otherwise", "ab\r\nc\r\n", "a\r\nbc\r\n", false},
      {"a byte changed", "b\r\na\r\n", "a\r\nc\r\n", false},
      {"out of order", "b\r\na\r\n", "b\r\na\r\n", false},
      {"small letters sort as capitals", "b\r\nA\r\n", "A\r\nb\r\n", true},
      {"empty lines count", "b\r\n\r\n", "\r\nb\r\n", true},
      {"last line given its line end", "b\r\na", "a\r\nb\r\n", true},
      {"last line ending in CR given its LF", "b\r\na\r", "a\r\nb\r\n", true},
      {"without the line end the sort gives", "b\r\na", "a\r\nb", false},
      {"LF line ends kept", "b\na\n", "a\nb\n", true},
      {"a Control-Z that ends the file", "b\r\na\r\n" + z, "a\r\nb\r\n", true},
      {"a Control-Z then line ends", "b\r\na\r\n" + z + "\r\n\n", "a\r\nb\r\n", true},
      {"a Control-Z ending the last line", "b\r\na" + z, "a\r\nb\r\n", true},
      {"lines after a Control-Z", "b\r\n" + z + "c\r\na\r\n", "b\r\n", false},
      {"one byte after a Control-Z", "b\r\n" + z + "x", "b\r\n", false},
      {"two Control-Z at the end", "b\r\n" + z + z, "b\r\n", false},
      {"after a Control-Z, held whole", "b\r\n" + z + "a\r\n", z + "a\r\nb\r\n", true},
      {"a Control-Z in mid line", "b\r\nab" + z + "cd\r\n", "ab\r\nb\r\n", false},
      {"two identical lines", "a\r\na\r\n", "a\r\na\r\n", true},
      {"two identical lines, one lost", "a\r\na\r\n", "a\r\n", false},
      {"identical when folded, by bytes", "a\r\nA\r\n", "A\r\na\r\n", true},
      {"identical when folded, bytes out of order", "A\r\na\r\n", "a\r\nA\r\n", false},
      // Records ended by a carriage return alone are one line to the sort: never in order.
      {"lines ended by CR alone", "b\ra\r", "b\ra\r\n", false},
      {"one line ended by CR alone", "b\r\nc\ra\r\n", "a\r\nb\r\nc\ra\r\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(copyHoldsEveryLine(c.original, c.copy), c.holds) << c.name;
    // In pieces of every size: a line, a Control-Z or its line ends may be cut anywhere.
    for (std::size_t piece = 1; piece < 4; ++piece) {
      // Each tally is told which side it reads, because the two are held to different rules: a
      // closing Control-Z or a missing last line end is allowed for in the original, but not in
      // the copy.
      LineTally before(LineTally::Side::original), after(LineTally::Side::copy);
      for (std::size_t at = 0; at < c.original.size(); at += piece) {
        before.add(std::string_view(c.original).substr(at, piece));
      }
      for (std::size_t at = 0; at < c.copy.size(); at += piece) {
        after.add(std::string_view(c.copy).substr(at, piece));
      }
      // A piece that stops in mid line looks just like the end of the file, so only finish settles
      // the last line. It has to be called on both before they are compared.
      before.finish();
      after.finish();
      // Order is asked of the copy alone, since the original is normally unsorted.
      EXPECT_EQ(after.inOrder() && after.sameLines(before), c.holds) << c.name << " " << piece;
    }
  }
}

class SortedCopyFiles : public ::testing::Test {
 protected:
  testing::TemporaryFolder temp;
  // The three paths are built from one another and from temp, so they must stay in this order of
  // declaration.
  const std::string folder = temp.root().string();
  const std::string original = folder + "/PATRON.DAT";
  const std::string copy = folder + "/SORTED.DAT";
};

// What the sort makes of a file passes the check exactly when no line is lost and its lines are
// the file's records.
TEST_F(SortedCopyFiles, TheSortsOwnOutputPassesUnlessAControlZCutItShortOrItsLinesAreNotRecords) {
  std::string records;
  // The records run from Patron9 down to Patron0, so the sort really has to move them. Each takes
  // 21 bytes, 210 in all.
  for (int i = 9; i >= 0; --i) records += "\"Patron" + std::to_string(i) + "\",\"A\",96691\r\n";
  std::string crOnly = records;
  // Without any line feed the ten records become one single line to the sort.
  std::erase(crOnly, '\n');
  struct Case {
    const char* name;
    std::string original;
    bool holds;
  };
  // The cut at 40 falls in the second record, which covers bytes 21 to 41: the Control-Z comes
  // right after its last digit and before its CR. The records behind it are data that a sort
  // stopping at the Control-Z leaves out.
  const Case cases[] = {
      {"plain records", records, true},
      {"a final Control-Z", records + z, true},
      {"two files joined", records.substr(0, 40) + z + records.substr(40) + z, false},
      {"bytes after a Control-Z", records + z + std::string(200, 'x'), false},
      {"records ended by CR alone", crOnly, false},
  };
  for (const Case& c : cases) {
    testing::writeBytes(original, c.original);
    // The sort reports success in every case, also where lines are lost. Its status alone is
    // therefore no reason to replace the original, and only the check that follows tells the cases
    // apart.
    ASSERT_EQ(sortFile(original, copy, SortOptions{1024, folder}, realDisk()).status,
              SortStatus::sorted);
    EXPECT_EQ(sortedCopyComplete(original, copy, realDisk()), c.holds) << c.name;
  }
}

TEST_F(SortedCopyFiles, NoCopyOrAFolderInItsPlaceIsNoCompleteCopy) {
  testing::writeBytes(original, "a\r\n");
  // There is no copy yet, and this must give a plain false and not a failure.
  EXPECT_FALSE(sortedCopyComplete(original, copy, realDisk()));
  // On POSIX a folder can be opened for reading and only the read itself fails, so this takes
  // another path than the missing file above.
  ASSERT_EQ(::mkdir(copy.c_str(), 0700), 0);
  EXPECT_FALSE(sortedCopyComplete(original, copy, realDisk()));
}

}  // namespace
}  // namespace shelfmark
