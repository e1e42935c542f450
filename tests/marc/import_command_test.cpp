// The import command whole: what it writes to the card file and when it writes nothing, the
// real records of tests/marc/data, and bad input named by file, record and place.

#include <filesystem>

#include "common/files/file_locks.h"
#include "tests/marc/import_fixture.h"
#include "tests/support/record_lines.h"

namespace shelfmark::marc::testing {
namespace {

using shelfmark::testing::textLine;

// Makes a small record the import accepts without options: the Dewey number becomes the category.
// A test that wants a refusal passes something else for it, such as "[Fic]". The " /" after the
// title is cataloguing punctuation that the import strips, so tests look for the bare title.
std::string bookRecord(const std::string& title, const std::string& dewey = "005.1") {
  return MarcBuilder()
      .control("008", fixedField())
      .data("082", "00", {{'a', dewey}})
      .data("100", "1 ", {{'a', "Hunt, Andrew,"}})
      .data("245", "10", {{'a', title + " /"}})
      .iso2709();
}

// The batch already on the drive before an import, one line of 18 fields ended by CR LF. Counted
// from 0, the title is field 3, the author 6, the author letters 7, the category 8, the publisher
// 13, the year 14, the acquisition number 15, the price 16 and the Library of Congress number 17.
const std::string batchBefore = textLine({"", "", "", "Kept", "", "", "Smith, Jo", "SMI", "F", "",
                                          "", "", "", "Caxton", "1985", "G-9/85", "4.50", ""});

// ---- the real records ----------------------------------------------------------------------

// What the ten books of batch.dat become: title lines, author, category, first subject,
// publisher, year, Library of Congress number.
struct BatchBook {
  // The test sets these against fields 3, 4, 6, 8, 10, 13, 14 and 17 of a card line, in this
  // order.
  std::string T1, T2, AU, CAT, S1, PUB, DP, LC;
};
// The rows must stay in the order of the records in batch.dat, as they are compared by index. The
// two books called "Perl" differ only in their last field. A long title runs on into T2 after a
// whole word: "Perl programmer's interactive workbook" has 38 characters, and its last word moves
// down.
const BatchBook batchBooks[] = {
    {"ActivePerl with ASP and ADO", "", "Martinsson, Tobias", "005.133",
     "Perl (Computer program language)", "John Wiley & Sons", "2000", "00020737"},
    {"Programming the Perl DBI", "", "Descartes, Alligator", "005.74",
     "Perl (Computer program language)", "O'Reilly", "2000", "00022023"},
    {"Perl", "", "Brown, Martin C.", "005.133", "Perl (Computer program language)",
     "Osborne/McGraw-Hill", "1999", "00501349"},
    {"Perl", "", "Brown, Martin C.", "005.133", "Perl (Computer program language)",
     "Osborne/McGraw-Hill", "1999", "00502116"},
    {"CGI programming with Perl", "", "Guelich, Scott", "005.2762",
     "Perl (Computer program language)", "O'Reilly", "2000", "00041664"},
    {"Proceedings of the Perl Conference", "4.0", "Perl Conference 4.0", "005.133",
     "Perl (Computer program language)", "O'Reilly", "2000", "00055759"},
    {"Perl for system administration", "", "Blank-Edelman, David N.", "005.133",
     "Perl (Computer program language)", "O'Reilly", "2000", "00055770"},
    {"Programming Perl", "", "Wall, Larry", "005.133", "Perl (Computer program language)",
     "O'Reilly", "2000", "00055799"},
    {"Perl programmer's interactive", "workbook", "Lowe, Vincent", "005.133",
     "Perl (Computer program language)", "Prentice Hall PTP", "1999", "00500678"},
    {"Cross-platform Perl", "", "Foster-Johnson, Eric", "005.133",
     "Perl (Computer program language)", "IDG Books Worldwide", "2000", "00058174"},
};

TEST_F(ImportTest, TheTenBooksOfTheBatchGiveTheirFields) {
  ASSERT_EQ(import({dataFile("batch.dat"), "--acquired", "G-1/27"}), 0) << err.str();
  const std::vector<CardFields> lines = books();
  // Stops the test when the count is wrong, because the loop below reads lines[0] to lines[9]
  // unchecked.
  ASSERT_EQ(lines.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    const BatchBook& want = batchBooks[i];
    const CardFields& got = lines[i];
    SCOPED_TRACE("book " + std::to_string(i + 1));
    EXPECT_EQ(got[3], want.T1);
    EXPECT_EQ(got[4], want.T2);
    EXPECT_EQ(got[6], want.AU);
    EXPECT_EQ(got[8], want.CAT);
    EXPECT_EQ(got[10], want.S1);
    EXPECT_EQ(got[13], want.PUB);
    EXPECT_EQ(got[14], want.DP);
    // Comes from --acquired, which gives the same number to every book of the batch, so it is not
    // in the table.
    EXPECT_EQ(got[15], "G-1/27");
    EXPECT_EQ(got[17], want.LC);
  }
  // The whole of one, the second subject and the paperback's mark among them.
  EXPECT_EQ(lines[1],
            (CardFields{"", "", "", "Programming the Perl DBI", "", "", "Descartes, Alligator",
                        "DES", "005.74", "", "Perl (Computer program language)",
                        "Database management", "", "O'Reilly", "2000", "G-1/27", "", "00022023"}));
  EXPECT_EQ(lines[0][2], "pb");
  EXPECT_NE(out.str().find("10 records: 10 taken, 0 refused\n"), std::string::npos) << out.str();
}

TEST_F(ImportTest, AMislabelledMarc8RecordIsReadAsMarc8) {
  // With a category given for the batch, a record cannot be refused for want of a Dewey number.
  // The wrong leader is only reported, and the import still ends with status 0.
  ASSERT_EQ(import({dataFile("marc8_accented_chars.marc"), "--category", "F"}), 0) << err.str();
  const std::vector<CardFields> lines = books();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][6], "Serreau, Genevi\x8Ave");                 // è
  EXPECT_EQ(lines[0][3], "Histoire du 'nouveau th\x82\x83tre.'");  // é, â; " as '
  EXPECT_NE(out.str().find("read as MARC-8: its leader/09 says UTF-8"), std::string::npos);
  EXPECT_NE(out.str().find("changed: \" as '"), std::string::npos) << out.str();
}

TEST_F(ImportTest, Utf8CombiningMarksThatCodePage437LacksAreListed) {
  ASSERT_EQ(import({dataFile("utf8_multirecord.marc"), "--category", "F"}), 0) << err.str();
  const std::vector<CardFields> lines = books();
  ASSERT_EQ(lines.size(), 2u);
  // The marks are dropped from the card file, and the plain letters under them are what is left.
  EXPECT_EQ(lines[0][6], "Chamlong Phitsanakha");
  // The report names each character in its composed form, here č, ā and Č in UTF-8, beside the
  // letter written for it. The text matched ends after the third, so the list may go on.
  EXPECT_NE(out.str().find("changed: \xC4\x8D as c, \xC4\x81 as a, \xC4\x8C as C"),
            std::string::npos)
      << out.str();
}

// ---- what is written, and when nothing is ----------------------------------------------------

TEST_F(ImportTest, ReplacesTheBatchKeepingTheOneBeforeInTheBackup) {
  shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"), batchBefore);
  ASSERT_EQ(import({input("new.mrc", bookRecord("Pragmatic"))}), 0) << err.str();
  // Compared byte for byte, so the backup must be the earlier file itself and not the same books
  // written again.
  EXPECT_EQ(shelfmark::testing::fileBytes(drives.on('A', "CARDFILE.BAK")), batchBefore);
  ASSERT_EQ(books().size(), 1u);
  EXPECT_EQ(books()[0][3], "Pragmatic");
  EXPECT_NE(out.str().find("The earlier batch of 1 book is kept in A:CARDFILE.BAK"),
            std::string::npos);
  // No temporary file is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(drives.folders().a.path)) {
    // A leading dot is taken as the mark of a temporary file, which neither the card file nor its
    // backup has.
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// A file many times the import's read piece (64 KiB), in either form: every record read across
// the pieces' ends, in order; a fault in the last record named with its place in the whole file.
TEST_F(ImportTest, AFileOfManyPiecesGivesEveryRecordInOrder) {
  constexpr int count = 2000;
  // The collection is left open here. The first import adds the closing tag, and the second puts a
  // bad record before it.
  std::string iso, xml = "<collection xmlns=\"http://www.loc.gov/MARC21/slim\">\n";
  std::vector<std::string> titles;
  for (int i = 1; i <= count; ++i) {
    titles.push_back("Title " + std::to_string(i));
    const MarcBuilder record = MarcBuilder()
                                   .control("008", fixedField())
                                   .data("082", "00", {{'a', "005.1"}})
                                   .data("245", "10", {{'a', titles.back()}});
    iso += record.iso2709();
    const std::string one = record.marcxml();  // a <record> in a <collection> of its own
    // Cuts the record out of its own collection, from "<record" to the last closing tag, so that
    // all 2000 can stand in a single one. The search text has no ">", so it would also match a tag
    // with attributes.
    const std::size_t start = one.find("<record");
    xml += one.substr(start, one.rfind("</collection>") - start);
  }
  // Holds the test to its purpose: the input must pass three pieces, 196608 bytes. Should the
  // records ever be made much smaller, this fails instead of letting the input fit in a piece or
  // two.
  ASSERT_GT(iso.size(), 3u * 64 * 1024);
  for (const std::string& name : {std::string("many.mrc"), std::string("many.xml")}) {
    SCOPED_TRACE(name);
    const std::string& bytes = name == "many.mrc" ? iso : xml;
    ASSERT_EQ(import({input(name, name == "many.mrc" ? iso : xml + "</collection>\n")}), 0)
        << err.str();
    std::vector<std::string> taken;
    for (const CardFields& book : books()) taken.push_back(book.at(3));
    EXPECT_EQ(taken, titles);
    err.str("");
    // The leader still gives the full length of the record, so 100 bytes of it end too soon.
    const std::string cut = bookRecord("Cut").substr(0, 100);
    // The XML record is well formed, but its leader has "26" at positions 10 and 11, where MARC 21
    // has "22".
    const std::string badEnd =
        name == "many.mrc" ? bytes + cut
                           : bytes +
                                 "<record><leader>00000nam a2600000 a 4500</leader></record>\n"
                                 "</collection>\n";
    EXPECT_EQ(import({input(name, badEnd)}), 1);
    // The 2000 good records come first, so the bad one is number 2001 and starts at byte
    // iso.size(), counted over the whole file and not within a piece. For XML the line number
    // itself is left unchecked.
    const std::string place =
        name == "many.mrc"
            ? "record 2001 at byte " + std::to_string(iso.size()) + ": the record is cut short"
            : "record 2001 at line ";
    EXPECT_NE(err.str().find(place), std::string::npos) << err.str();
  }
}

TEST_F(ImportTest, AppendAddsToTheBatchAndKeepsNoBackup) {
  // A last line written elsewhere without its line end gets one before the new record.
  shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"),
                                 batchBefore.substr(0, batchBefore.size() - 2));
  ASSERT_EQ(import({input("new.mrc", bookRecord("Pragmatic")), "--append"}), 0) << err.str();
  ASSERT_EQ(books().size(), 2u);
  // The prefix compared includes the CR LF that was cut off above, so it matches only if the
  // import put the line end back.
  EXPECT_EQ(cardFileBytes().substr(0, batchBefore.size()), batchBefore);
  EXPECT_EQ(books()[1][3], "Pragmatic");
  EXPECT_FALSE(std::filesystem::exists(drives.on('A', "CARDFILE.BAK")));
}

TEST_F(ImportTest, ToAnotherDrive) {
  // The drive letter is taken in lower case too. Drive A must then get no card file at all.
  ASSERT_EQ(import({input("new.mrc", bookRecord("Pragmatic")), "--to", "b:"}), 0) << err.str();
  EXPECT_EQ(cardFileFields(files, "B:CARDFILE.DAT").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(drives.on('A', "CARDFILE.DAT")));
}

TEST_F(ImportTest, ARefusedRecordWritesNothingUnlessTheOthersAreAskedFor) {
  shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"), batchBefore);
  // "[Fic]" is not a Dewey number and no --category is given, so the second record has no category
  // to go under.
  const std::string file =
      input("mixed.mrc", bookRecord("Taken") + bookRecord("No number", "[Fic]"));
  // One refusal holds back the good record as well: the status is 1 and the card file keeps its
  // bytes.
  EXPECT_EQ(import({file}), 1);
  EXPECT_EQ(cardFileBytes(), batchBefore);
  EXPECT_NE(out.str().find("mixed.mrc record 2: refused: no Dewey number (082 $a) and no "
                           "--category for the batch\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("2 records: 1 taken, 1 refused\nNothing written"), std::string::npos);

  // Empties the report of the first run, which would otherwise stand before that of the second.
  out.str("");
  EXPECT_EQ(import({file, "--skip-refused"}), 0) << err.str();
  // Without --append the batch is still replaced, so one book is left: "Kept" has gone from the
  // card file and the refused record was passed over.
  ASSERT_EQ(books().size(), 1u);
  EXPECT_EQ(books()[0][3], "Taken");
}

TEST_F(ImportTest, MarcxmlGivesTheSameBookAsIso2709) {
  // The 'j' marks a book for children and becomes "J" in the first field.
  const MarcBuilder record =
      MarcBuilder()
          .control("008", fixedField('j'))
          .data("082", "00", {{'a', "598.2"}})
          .data("100", "1 ", {{'a', "M\xC3\xBCller, Anna."}})
          .data("245", "10", {{'a', "Birds :"}, {'b', "a first book /"}})
          .data("650", " 0", {{'a', "Birds"}, {'x', "Juvenile literature."}});
  ASSERT_EQ(import({input("one.mrc", record.iso2709())}), 0) << err.str();
  const std::vector<CardFields> fromIso = books();
  ASSERT_EQ(import({input("one.xml", record.marcxml())}), 0) << err.str();
  EXPECT_EQ(books(), fromIso);
  // The subtitle has a field of its own, not the second title line, and the subject's two parts
  // are joined by " - ". No data field carries a date, so the year comes from 008. In "MaL" the
  // last two letters have codes 32 below those in the name: ü is 129 and "a" is 97, "l" is 108 and
  // "L" is 76.
  EXPECT_EQ(fromIso.at(0),
            (CardFields{"J", "", "", "Birds", "", "a first book", "M\x81ller, Anna", "MaL", "598.2",
                        "", "Birds - Juvenile literature", "", "", "", "2000", "", "", ""}));
}

TEST_F(ImportTest, ACardFileInUseIsLeftAsItWas) {
  shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"), batchBefore);
  // Without this the import would wait out the default time for the lock before giving up.
  files.setLockWait({std::chrono::milliseconds(0), std::chrono::milliseconds(1)},
                    steadyWaitClock());
  LockedFile other(shelfmark::testing::realDisk());
  // A shared lock held elsewhere is enough to stop the import, which has to replace the file.
  ASSERT_EQ(
      other.lock(drives.on('A', "CARDFILE.DAT").string(), LockKind::shared, {}, steadyWaitClock()),
      0);
  EXPECT_EQ(import({input("new.mrc", bookRecord("Pragmatic"))}), 1);
  EXPECT_NE(err.str().find("Permission denied: A:CARDFILE.DAT"), std::string::npos) << err.str();
  EXPECT_EQ(cardFileBytes(), batchBefore);
}

// The card file's own lock that cannot be made this process's: the disk error, at once, rather
// than its own read of the batch before meeting the lock as another program's.
TEST_F(ImportTest, ACardFileThatCannotBeLookedUpUnderItsLockIsTheDiskError) {
  const std::string file = input("one.mrc", bookRecord("One"));
  shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"), batchBefore);
  // The lock's own open checks what it opened first; the next makes the lock this process's.
  disk.fail({.call = shelfmark::testing::FileCall::fstat,
             .after = 1,
             .times = 1,
             .path = "CARDFILE.DAT"});
  EXPECT_EQ(import({file}), 1);
  // Proves that the planned failure did happen, so the error checked next is the one it caused.
  EXPECT_EQ(disk.faultsMet(), 1);
  EXPECT_EQ(err.str(), "shelfmark-marc import: Disk-media error: A:CARDFILE.DAT (" +
                           drives.on('A', "CARDFILE.DAT").string() +
                           "); the card file is as it was\n");
  EXPECT_EQ(cardFileBytes(), batchBefore);
}

TEST_F(ImportTest, WordsItDoesNotTakeAreAUsageError) {
  // In turn: no file, a drive that does not exist, a category that is not one, an empty category,
  // a price with a currency sign, an option without its value and an unknown option. The file
  // a.mrc is never made, so the usage error has to come without its contents.
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{},
                                             {"a.mrc", "--to", "D:"},
                                             {"a.mrc", "--category", "JF"},
                                             {"a.mrc", "--category", ""},
                                             {"a.mrc", "--price", "$5"},
                                             {"a.mrc", "--acquired"},
                                             {"a.mrc", "--frobnicate"}}) {
    err.str("");
    EXPECT_EQ(import(words), 2) << words.size();
    EXPECT_NE(err.str().find("Usage: shelfmark-marc import"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(drives.on('A', "CARDFILE.DAT")));
}

// Every file call of an import failing in turn: the card file is then the batch before, byte for
// byte, or (the failure past the rename) the whole new batch; the backup, when there is one, is
// the whole batch before; no temporary file and no open file is left.
TEST_F(ImportTest, AFailingFileCallLeavesTheBatchBeforeOrTheWholeNewOne) {
  const std::string file = input("two.mrc", bookRecord("One") + bookRecord("Two"));
  shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"), batchBefore);
  disk.skipSyncs();  // a test of dozens of runs need not wait for the disk
  // No other program holds a lock here: should a fault ever leave the card file's lock unshared
  // with this process, its own open is not to wait out the default three seconds at every call.
  files.setLockWait({std::chrono::milliseconds(0), std::chrono::milliseconds(1)},
                    steadyWaitClock());
  // A run without faults comes first. It gives the bytes of the whole new batch and, through
  // disk.calls(), how many positions the loop has to try.
  ASSERT_EQ(import({file}), 0) << err.str();
  const std::string newBatch = cardFileBytes();
  const int calls = disk.calls();
  int failed = 0;
  for (int error : {ENOSPC, EIO}) {
    for (int call = 0; call < calls; ++call) {
      SCOPED_TRACE("errno " + std::to_string(error) + " at call " + std::to_string(call));
      // Each round starts from the same state. A round that succeeded has replaced the card file
      // and left a backup, which would hide what the next one does.
      std::filesystem::remove(drives.on('A', "CARDFILE.BAK"));
      shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"), batchBefore);
      disk.heal();
      // The count of faults runs on over all rounds, so only its growth tells whether this round
      // met its own.
      const int metBefore = disk.faultsMet();
      // Lets `call` file calls through and fails the one after them, once. With call = 0 the very
      // first fails, with call = 2 the third.
      disk.fail(
          {.call = shelfmark::testing::FileCall::any, .error = error, .after = call, .times = 1});
      const int status = import({file});
      EXPECT_EQ(disk.faultsMet(), metBefore + 1);
      disk.heal();
      failed += status != 0;
      // The exit status decides which batch is expected: 0 promises the whole new one, anything
      // else the earlier one. A mixture of the two fails either way.
      EXPECT_EQ(cardFileBytes(), status == 0 ? newBatch : batchBefore) << err.str();
      const std::string backup = shelfmark::testing::fileBytes(drives.on('A', "CARDFILE.BAK"));
      // Empty stands for no backup at all, as when the failure came before it was made. A backup
      // cut short would match neither.
      EXPECT_TRUE(backup.empty() || backup == batchBefore);
      EXPECT_EQ(disk.openFiles(), 0u);
      for (const auto& entry : std::filesystem::directory_iterator(drives.folders().a.path)) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
      }
    }
  }
  // Two error numbers make 2 * calls rounds, so more than half must fail. With 40 calls that is at
  // least 41 of 80 rounds. It guards against faults that are met but go unreported.
  EXPECT_GT(failed, calls);  // most calls' failures fail the import
}

// ---- bad input ---------------------------------------------------------------------------------

struct BadInput {
  // Also ends the test's name, so it must be unique and hold only letters, digits or underscores.
  const char* name;
  std::string bytes;
  std::string message;  // after "shelfmark-marc import: FILE: "
};

// GoogleTest finds this by the argument's type and prints the case's name where it would otherwise
// dump the object's bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

// Each spoiled record is a copy of one good record with a few bytes overwritten by as many others.
// Nothing after them shifts, and the single fault is the one the message must name.
std::vector<BadInput> badInputs() {
  const std::string good = bookRecord("Good");
  std::string badLeader = good;
  // As long as the five digits it replaces, but not a number in decimal digits.
  badLeader.replace(0, 5, "0x1AB");
  std::string badCounts = good;
  badCounts.replace(10, 2, "26");  // six-character subfield codes
  std::string badDirectory = good;
  // The leader takes 24 bytes and the entry's tag 3, so the four digits of its length start at
  // byte 27. The value 9999 reaches far past the end of this short record.
  badDirectory.replace(24 + 3, 4, "9999");  // the first entry's length
  std::string wrongByte = good;
  // The first letter of the title becomes the bad byte, which is why the message names field 245
  // $a.
  wrongByte.replace(wrongByte.find("Good"), 1, "\x80");
  wrongByte[9] = ' ';  // MARC-8, which has no character 0x80
  // The places are worked out from the records themselves, so they stay right if bookRecord
  // changes. Most give the byte where the record starts, but a wrong count or character is given
  // by its own byte. Messages may end early, as for BadDirectory, because the test looks for them
  // inside the error text.
  return {
      {"Truncated", good + good.substr(0, 100),
       "record 2 at byte " + std::to_string(good.size()) +
           ": the record is cut short: its leader gives " + std::to_string(good.size()) +
           " bytes, the file has 100 left"},
      {"BadLeader", good + badLeader,
       "record 2 at byte " + std::to_string(good.size()) +
           ": bad leader: its first five characters are not the record's length"},
      {"NoMarc21Leader", badCounts,
       "record 1 at byte 10: bad leader: leader/10-11 is \"26\", where MARC 21 has \"22\""},
      {"BadDirectory", badDirectory, "record 1 at byte 0: bad leader or directory: "},
      {"WrongEncodingByte", wrongByte,
       "record 1 at byte " + std::to_string(wrongByte.find('\x80')) +
           ": a byte 0x80 that MARC-8 has no character for, in field 245 $a"},
      {"Empty", "", "record 1 at byte 0: the file is empty"},
      {"NotMarc", "Title,Author\nPragmatic,Hunt\n",
       "record 1 at byte 0: not a MARC record: a leader begins with five digits"},
      {"NotWellFormedXml", "<collection><record>", "record 1 at line 1: not well-formed XML"},
  };
}

class BadInputTest : public ImportTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, IsNamedWithFileRecordAndPlaceAndWritesNothing) {
  shelfmark::testing::writeBytes(drives.on('A', "CARDFILE.DAT"), batchBefore);
  const std::string file = input("bad.mrc", GetParam().bytes);
  // A good file goes before the bad one, so this also shows that books already read from an
  // earlier file are not written when a later one fails.
  EXPECT_EQ(import({input("first.mrc", bookRecord("First")), file}), 1);
  EXPECT_NE(err.str().find("shelfmark-marc import: " + file + ": " + GetParam().message),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("; nothing written\n"), std::string::npos);
  EXPECT_EQ(cardFileBytes(), batchBefore);
  EXPECT_FALSE(std::filesystem::exists(drives.on('A', "CARDFILE.BAK")));
  // The report of books goes to out, and none of it may appear, not even for the good first file.
  EXPECT_EQ(out.str(), "");
}

// Names each test after its case, for example
// Marc/BadInputTest.IsNamedWithFileRecordAndPlaceAndWritesNothing/Truncated, where GoogleTest
// would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Marc, BadInputTest, ::testing::ValuesIn(badInputs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shelfmark::marc::testing
