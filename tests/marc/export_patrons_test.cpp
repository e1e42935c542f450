// export patrons on string streams over temporary drives: the rows of a patron file as Koha's
// import reads them, and the output file whole or not there at all.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "marc/export_command.h"
#include "marc/patron_row.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::marc {
namespace {

using shelfmark::testing::Fault;
using shelfmark::testing::FileCall;

// Two-digit years from 69 to 99 fall in the 1900s and those from 00 to 68 in the 2000s: "01/69" is
// 1969 but "12/68" is 2068. February follows the leap year, 29 days in 1988 and 2000 and 28 in
// 1987. A month of one digit is taken too, as "3/91" shows.
TEST(ExpiryDate, IsTheLastDayOfTheMonthWithTheCenturyOfPosixTwoDigitYears) {
  const std::pair<const char*, const char*> cases[] = {
      {"04/87", "1987-04-30"}, {"12/87", "1987-12-31"}, {"02/88", "1988-02-29"},
      {"02/87", "1987-02-28"}, {"02/00", "2000-02-29"}, {"01/69", "1969-01-31"},
      {"12/68", "2068-12-31"}, {"09/99", "1999-09-30"}, {"3/91", "1991-03-31"},
      {"06/24", "2024-06-30"},
  };
  for (const auto& [typed, date] : cases) EXPECT_EQ(expiryDate(typed), date) << typed;
}

// The whole text has to match: a blank before or after, a third month digit or a four-digit year
// each give nullopt, not a date made from the part that fits.
TEST(ExpiryDate, IsNoneForWhatIsNotAMonthAndATwoDigitYear) {
  for (const char* typed : {"", "04/1987", "13/87", "00/87", "04-87", "0487", "04/8", "/87", "04/",
                            "a4/87", "104/87", " 4/87", "04/87 "})
    EXPECT_EQ(expiryDate(typed), std::nullopt) << "'" << typed << "'";
}

TEST(PatronRow, GivesEveryFieldInUtf8WithTheZipCodeInFiveDigitsAndTheCodes) {
  // The name is split after \x82 because a hex escape takes in every hex digit that follows, and
  // "e" is one. The \x81 and \xa4 below need no split, since "l" and "o" are not hex digits.
  const PatronRecord patron{
      "Ren\x82"
      "e",
      "M\x81ller",
      "B2004",
      "06/87",
      "8 Harbor Way",
      "Se\xa4ora",
      "MA",
      2134,
      "(617) 555-0104"};
  const PatronRow row = patronRow(patron, {"MAIN", "PT"});
  // The zip code is held as a number, so 2134 has lost its leading zero and must be padded back to
  // "02134".
  const std::vector<std::string> expected = {"Müller",         "Renée",  "B2004", "1987-06-30",
                                             "8 Harbor Way",   "Señora", "MA",    "02134",
                                             "(617) 555-0104", "MAIN",   "PT"};
  EXPECT_EQ(row.fields, expected);
  EXPECT_TRUE(row.warnings.empty());
  // Header and rows are matched by position alone, so there must be as many column names as
  // fields.
  ASSERT_EQ(patronColumns().size(), expected.size());
}

TEST(PatronRow, LeavesAnExpiryOrZipCodeKohaCannotReadEmptyAndSaysSo) {
  const PatronRecord patron{"Jo", "Smith", "B1", "spring", "1 Elm", "X", "ID", 123456, "5"};
  const PatronRow row = patronRow(patron, {});
  // Position 3 is dateexpiry and position 7 zipcode. A value that cannot be converted empties its
  // own field and adds a warning, while the row is still made.
  EXPECT_EQ(row.fields.at(3), "");
  EXPECT_EQ(row.fields.at(7), "");
  EXPECT_EQ(row.warnings,
            (std::vector<std::string>{"expiry 'spring' is not MM/YY; dateexpiry left empty",
                                      "zip code 123456 is not five digits; zipcode left empty"}));
}

// Runs the export command in memory against temporary drive folders. Members are built in the
// order they are declared, so drives and disk must stay above files, which is constructed from
// both, and drives above output.
class ExportPatronsTest : public ::testing::Test {
 protected:
  shelfmark::testing::TemporaryDrives drives;
  // Passes file calls on to the real disk until a test sets a fault, which makes a chosen call
  // fail.
  shelfmark::testing::FaultyFileSystem disk{shelfmark::testing::realDisk()};
  RecordFiles files{drives.folders(), disk};
  // Both streams keep growing from one run to the next, so a test that runs the command in a loop
  // empties err before each run.
  std::ostringstream out, err;
  const std::filesystem::path output = drives.root() / "patrons.csv";

  // Puts "patrons" in front, since exportCommand is handed the kind of export as its first word,
  // and returns the exit status: 0 when written, 1 when the export fails, 2 for a usage error.
  int exportWith(std::vector<std::string> words) {
    words.insert(words.begin(), "patrons");
    MarcRun run{words, out, err, files, 4711};
    return exportCommand(run);
  }
  // The bytes go to the file unchanged, so the caller supplies the CR LF line ends and writes
  // accents in code page 437.
  void patronFile(char drive, const std::string& lines) {
    shelfmark::testing::writeBytes(drives.on(drive, "PATRON.DAT"), lines);
  }
  // The names in the output's folder beside the drives: no hidden file may be left there.
  std::vector<std::string> leftBeside() const {
    std::vector<std::string> names;
    // The drives' own folders lie in this same root, so directories are passed over and just the
    // loose files are listed.
    for (const auto& entry : std::filesystem::directory_iterator(drives.root()))
      if (!entry.is_directory()) names.push_back(entry.path().filename().string());
    return names;
  }
};

constexpr const char* header =
    "surname,firstname,cardnumber,dateexpiry,address,city,state,zipcode,phone,branchcode,"
    "categorycode\r\n";

TEST_F(ExportPatronsTest, WritesTheHeaderAndOneQuotedRowPerPatron) {
  // The second field stands unquoted in the file yet has quotes inside it, so the export has to
  // quote it and double them: Jo "JJ" becomes "Jo ""JJ""". The other quoted fields lose their
  // quotes unless a comma calls for them.
  patronFile('B',
             "\"O'Hara, Jr.\",Jo \"JJ\",\"B1\",\"04/87\",\"Route 1, Box 9\",\"Crossroads\","
             "\"ID\",96691,\"555-2001\"\r\n"
             "\"M\x81ller\",\"Ren\x82"
             "e\",\"B2\",\"02/88\",\"8 Harbor Way\",\"Boston\",\"MA\","
             "2134,\"(617) 555-0104\"\r\n");
  ASSERT_EQ(
      exportWith({"B:PATRON.DAT", "-o", output.string(), "--library", "MAIN", "--category", "PT"}),
      0)
      << err.str();
  EXPECT_EQ(shelfmark::testing::fileBytes(output),
            std::string(header) +
                "\"O'Hara, Jr.\",\"Jo \"\"JJ\"\"\",B1,1987-04-30,\"Route 1, Box 9\",Crossroads,"
                "ID,96691,555-2001,MAIN,PT\r\n"
                "Müller,Renée,B2,1988-02-29,8 Harbor Way,Boston,MA,02134,(617) 555-0104,MAIN,"
                "PT\r\n");
  // The text is matched only up to the path, which differs with each temporary folder.
  EXPECT_NE(out.str().find("Wrote 2 patrons of B:PATRON.DAT to "), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

TEST_F(ExportPatronsTest, AnExpiryNotMonthAndYearIsLeftEmptyAndNamedByItsLine) {
  patronFile('C',
             "\"A\",\"B\",\"B1\",\"04/87\",\"\",\"\",\"\",0,\"\"\r\n"
             "\"C\",\"D\",\"B2\",\"1987\",\"\",\"\",\"\",0,\"\"\r\n");
  // The file lies on drive C and the command names no drive, so this also relies on a bare name
  // being found there. A warning does not fail the export: the status is 0 and the row is written
  // with an empty date. A zip code of 0 is padded to 00000 without a warning.
  ASSERT_EQ(exportWith({"PATRON.DAT", "-o", output.string()}), 0);
  EXPECT_EQ(err.str(),
            "shelfmark-marc export patrons: PATRON.DAT line 2: expiry '1987' is not MM/YY; "
            "dateexpiry left empty\n");
  EXPECT_EQ(shelfmark::testing::fileBytes(output),
            std::string(header) + "A,B,B1,1987-04-30,,,,00000,,,\r\nC,D,B2,,,,,00000,,,\r\n");
}

TEST_F(ExportPatronsTest, AMissingPatronFileIsNamedAndNothingIsWritten) {
  EXPECT_EQ(exportWith({"A:PATRON.DAT", "-o", output.string()}), 1);
  // The message gives both the name as typed and the folder path it stands for.
  EXPECT_EQ(err.str(), "shelfmark-marc export patrons: File not found: A:PATRON.DAT (" +
                           drives.on('A', "PATRON.DAT").lexically_normal().string() +
                           "); nothing written\n");
  EXPECT_TRUE(leftBeside().empty());
}

TEST_F(ExportPatronsTest, AFailingWriteLeavesTheOutputAsItWasAndNoHiddenFile) {
  patronFile('A', "\"A\",\"B\",\"B1\",\"04/87\",\"\",\"\",\"\",0,\"\"\r\n");
  shelfmark::testing::writeBytes(output, "the export before\r\n");
  for (const FileCall call : {FileCall::write, FileCall::fsync, FileCall::rename}) {
    SCOPED_TRACE(shelfmark::testing::callName(call));
    disk.heal();
    // The fault applies to paths containing ".export-", the temporary file's name. The output
    // itself is replaced only by the final rename, so a failure at any of these steps must leave
    // the earlier export in place.
    disk.fail(Fault{.call = call, .error = ENOSPC, .path = ".export-"});
    err.str("");
    EXPECT_EQ(exportWith({"A:PATRON.DAT", "-o", output.string()}), 1);
    EXPECT_EQ(err.str(), "shelfmark-marc export patrons: " + output.string() +
                             ": No space left on device; nothing written\n");
    EXPECT_EQ(shelfmark::testing::fileBytes(output), "the export before\r\n");
    // The earlier export has to be the only loose file, which shows that the temporary one was
    // removed after the failure.
    EXPECT_EQ(leftBeside(), std::vector<std::string>{"patrons.csv"});
  }
}

TEST_F(ExportPatronsTest, UsageErrorsSayWhatIsWrongAndTouchNothing) {
  // In turn: no words, no output, no input, an option without its value at the end of the line,
  // two inputs and an unknown option. No patron file is laid out here, so a status of 2 and not 1
  // shows that wrong words are reported ahead of a missing file.
  const std::vector<std::string> cases[] = {
      {},
      {"PATRON.DAT"},
      {"-o", "x.csv"},
      {"PATRON.DAT", "-o"},
      {"PATRON.DAT", "-o", "x.csv", "--library"},
      {"PATRON.DAT", "B:PATRON.DAT", "-o", "x.csv"},
      {"PATRON.DAT", "-o", "x.csv", "--bogus"},
  };
  for (const std::vector<std::string>& words : cases) {
    err.str("");
    EXPECT_EQ(exportWith(words), 2) << ::testing::PrintToString(words);
    EXPECT_NE(err.str().find("Usage: shelfmark-marc export patrons"), std::string::npos);
  }
  EXPECT_TRUE(leftBeside().empty());
}

}  // namespace
}  // namespace shelfmark::marc
