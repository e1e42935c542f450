/*
 * Runs the find command over small data files laid in temporary drive folders and checks its exit
 * status, output and error text. The fixture's find() hands the words to findCommand on string
 * streams, and named() builds the file label that the expected texts share. Files have to be
 * written before find() is called. Several tests use the same sample records, so a change to one
 * of them moves expected texts in more than one place.
 */
#include "shelfmark/find.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/launcher/launcher_run.h"

namespace shelfmark::launcher {
namespace {

using testing::CommandResult;

// "Müller" as the files hold it, in code page 437 (ü is byte 129).
const std::string muellerPatron =
    "\"M\x81ller\",\"J\x94rg\",\"B3001\",\"02/88\",\"4 Birch Way\",\"Portland\",\"ME\",4101,"
    "\"555-3001\"\r\n";
const std::string otherPatron =
    "\"Abbott\",\"Ruth M.\",\"B2001\",\"04/87\",\"114 Alder St.\",\"Crossroads\",\"ID\",96691,"
    "\"555-2001\"\r\n";
// Eleven fields, the number a register line must have. \"Tern Press\" is also the publisher in
// cardBook, so tern alone meets both books and a second word has to part them.
const std::string registerBook =
    "\"Harlow, Edith\",\"B\",\"\",\"\",\"\",\"Letters from the Lighthouse\",\"A Keeper's Life\","
    "\"Tern Press\",\"1979\",\"G-9/85\",\"14.50\"\r\n";
const std::string cardBook =
    "\"\",\"\",\"\",\"Under the Old Pines\",\"\",\"A Memoir\",\"Garrow, "
    "Nell\",\"GAR\",\"B\",\"GAR\","
    "\"Foresters\",\"\",\"\",\"Tern Press\",\"1984\",\"G-6/86\",\"17.50\",\"84-11872\"\r\n";

class Find : public ::testing::Test {
 protected:
  CommandResult find(std::vector<std::string> words) {
    return run.run([](Launch& launch) { return findCommand(launch); }, std::move(words));
  }
  // For drive A and PATRON.DAT this gives "A:PATRON.DAT (", the path on disk and ")", with one
  // spelling of the name for both.
  std::string named(char drive, const char* name) {
    return std::string(1, drive) + ":" + name + " (" + run.on(drive, name).string() + ")";
  }
  testing::LauncherRun run;
};

TEST_F(Find, FindsAPatronByPartOfANameTypedWithoutAccentsOrInAnyCase) {
  testing::writeBytes(run.on('A', "PATRON.DAT"), otherPatron + muellerPatron);
  // A typed Ü and a plain u both have to meet byte 129 of the file, and the o of jorg has to meet
  // byte 148. As the whole output is compared, the test also holds that zip 4101 is shown with
  // five digits, as 04101.
  for (const char* word : {"muller", "MÜL", "mÜller", "jorg"}) {
    const CommandResult found = find({word});
    EXPECT_EQ(found.status, 0) << word;
    EXPECT_EQ(found.out, named('A', "PATRON.DAT") +
                             " line 2\n"
                             "  First name  Jörg\n  Last name   Müller\n  Card        B3001\n"
                             "  Expires     02/88\n  Address     4 Birch Way\n"
                             "  City        Portland\n  State       ME\n  Zip         04101\n"
                             "  Phone       555-3001\n\n1 record found\n")
        << word;
    EXPECT_EQ(found.err, "") << word;
  }
}

TEST_F(Find, ListsOnlyTheRecordsThatHoldEveryWord) {
  testing::writeBytes(run.on('A', "ACCESS.DAT"), registerBook);
  testing::writeBytes(run.on('A', "CARDFILE.DAT"), cardBook);
  testing::writeBytes(run.on('A', "PATRON.DAT"), otherPatron);
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> hits;  // the file and line of each, in order
  };
  const std::string registerHit = named('A', "ACCESS.DAT") + " line 1\n";
  const std::string cardHit = named('A', "CARDFILE.DAT") + " line 1\n";
  // The words of one search may lie in different fields: PRESS, harlow and 1979 meet the
  // publisher, the author and the year of registerBook.
  const Case cases[] = {
      {{"tern", "press"}, {registerHit, cardHit}},
      {{"tern", "pines"}, {cardHit}},
      {{"PRESS", "harlow", "1979"}, {registerHit}},
      {{"tern", "zebra"}, {}},
      {{"96691", "abbott"}, {named('A', "PATRON.DAT") + " line 1\n"}},
      {{"ternpress"}, {}},  // a word lies within one field
  };
  for (const Case& c : cases) {
    const CommandResult found = find(c.words);
    // Searching on from the last hit checks the order as well as the presence. A miss leaves npos
    // here, so the later hits of that case fail too.
    std::size_t at = 0;
    for (const std::string& hit : c.hits) {
      at = found.out.find(hit, at);
      EXPECT_NE(at, std::string::npos) << c.words[0] << ": " << hit << " in\n" << found.out;
    }
    if (c.hits.empty()) {
      EXPECT_EQ(found.status, 1) << c.words[0];
      EXPECT_TRUE(found.out.starts_with("No book or patron holds every word of: ")) << found.out;
    } else {
      EXPECT_EQ(found.status, 0) << c.words[0];
      // A record too many would pass the loop above but changes this count. One hit reads "1
      // record found", two read "2 records found".
      const std::string count = std::to_string(c.hits.size()) +
                                (c.hits.size() == 1 ? " record found\n" : " records found\n");
      EXPECT_TRUE(found.out.ends_with(count)) << found.out;
    }
  }
}

TEST_F(Find, ShowsABookWithTheFieldNamesOfItsFile) {
  testing::writeBytes(run.on('A', "CARDFILE.DAT"), cardBook);
  const CommandResult found = find({"memoir"});
  for (const char* line :
       {"  Author        Garrow, Nell\n", "  Title         Under the Old Pines\n",
        "  Subtitle      A Memoir\n", "  Category      B\n", "  Publisher     Tern Press\n",
        "  Year          1984\n", "  Acquired      G-6/86\n", "  Price         17.50\n"}) {
    EXPECT_NE(found.out.find(line), std::string::npos) << line << " in\n" << found.out;
  }
}

TEST_F(Find, FindsThePatronsOfEveryDriveEachWithItsFileAndLine) {
  testing::writeBytes(run.on('A', "PATRON.DAT"), otherPatron + muellerPatron);
  testing::writeBytes(run.on('B', "PATRON.DAT"), muellerPatron);
  testing::writeBytes(run.on('C', "patron.dat"), otherPatron + otherPatron + muellerPatron);
  const CommandResult found = find({"b3001"});
  EXPECT_EQ(found.status, 0);
  const std::string lines[] = {
      named('A', "PATRON.DAT") + " line 2\n",
      named('B', "PATRON.DAT") + " line 1\n",
      "C:PATRON.DAT (" + run.on('C', "patron.dat").string() + ") line 3\n",
      "3 records found\n",
  };
  std::size_t at = 0;
  for (const std::string& line : lines) {
    at = found.out.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " in\n" << found.out;
  }
}

TEST_F(Find, NamesALineThatIsNoRecordOfItsKindAndGoesOn) {
  testing::writeBytes(run.on('A', "ACCESS.DAT"), "\"Harlow, Edith\",\"B\",\"Tern Press\"\r\n" +
                                                     registerBook + "\"Tern Press\r\n");
  testing::writeBytes(
      run.on('A', "PATRON.DAT"),
      "\"Tern\",\"Jo\",\"B1\",\"03/91\",\"1 Elm\",\"X\",\"ID\",\"96691\",\"5\"\r\n");
  const CommandResult found = find({"tern"});
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.err,
            "shelfmark find: " + named('A', "ACCESS.DAT") +
                " line 1: 3 fields, a book of the register has 11 (skipped)\n"
                "shelfmark find: " +
                named('A', "ACCESS.DAT") +
                " line 3: the quote that opens field 1 (Author) is never closed (skipped)\n"
                "shelfmark find: " +
                named('A', "PATRON.DAT") +
                " line 1: field 8 (Zip) is in quotes; a zip code is a bare number (skipped)\n");
  EXPECT_NE(found.out.find(named('A', "ACCESS.DAT") + " line 2\n"), std::string::npos);
  // The newline in front pins the whole number: "11 record found" would not pass.
  EXPECT_TRUE(found.out.ends_with("\n1 record found\n")) << found.out;
}

TEST_F(Find, SkipsMissingFilesSilentlyAndNamesOneItCannotRead) {
  // remove() deletes a folder only when it is empty, so nothing may be laid on B before this.
  std::filesystem::remove(run.on('B', ""));  // a drive without its folder
  EXPECT_EQ(find({"anything"}).err, "");
  std::filesystem::create_directory(run.on('A', "ACCESS.DAT"));
  const CommandResult found = find({"anything"});
  EXPECT_EQ(found.status, 1);
  EXPECT_EQ(found.err, "shelfmark find: " + named('A', "ACCESS.DAT") + ": not a plain file\n");
}

// Status 2 keeps a wrong call apart from status 1, a search without a hit, and the usage text goes
// to the error stream.
TEST_F(Find, WithoutWordsIsAUsageError) {
  const CommandResult found = find({});
  EXPECT_EQ(found.status, 2);
  EXPECT_EQ(found.out, "");
  EXPECT_TRUE(found.err.starts_with("Usage: shelfmark find WORD")) << found.err;
}

}  // namespace
}  // namespace shelfmark::launcher
