// The card file and the accession register as the entry job and the accession update leave
// them, also when the program ends in the middle of a batch.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bookslip/book_files.h"
#include "common/files/file_locks.h"
#include "common/files/record_file.h"
#include "tests/real_disk.h"
#include "tests/support/bookslip_run.h"
#include "tests/support/failure_of.h"

namespace shelfmark::bookslip::testing {
namespace {

// The card-file line of plainBook(title).
std::string plainLine(const std::string& title) {
  return textLine({"", "", "", title, "", "", "Smith, Jo", "SMI", "F", "", "", "", "", "Caxton",
                   "1985", "G-9/85", "4.50", ""});
}

// Every file a drive folder holds, hidden ones too, in order.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TypedBook fullBook() {
  TypedBook typed;
  typed.juvenile = "J";
  typed.binding = "Y";
  typed.collection = "NW";
  typed.title = "The Prairie Years";
  typed.secondLine = "";
  typed.subtitle = "A Life in Letters";
  typed.author = "Sandburg, Carl";
  typed.publisher = "Harcourt";
  typed.year = "1926";
  typed.category = "B";
  typed.biographySubject = "LINCOLN";
  typed.lc = "26-8519";
  typed.s1 = "Presidents";
  typed.s2 = "Illinois";
  typed.s3 = "Civil War";
  typed.aq = "G-9/85";
  typed.pr = "12.95";
  return typed;
}

class CardFileTest : public EntryTest {
 protected:
  void typeBatch(const std::vector<TypedBook>& books) {
    bookslip::testing::typeBatch(typing, books);
  }
  // Another program's append of one line to the card file, on a file of its own and without
  // waiting for a lock: host locks belong to an open file.
  void appendFromAnotherProgram(const std::string& title) {
    RecordFiles other(drives.folders(), realDisk());
    other.setLockWait({.limit = std::chrono::milliseconds(0)}, steadyWaitClock());
    other.openRecordFile("A", 1, std::string("A:") + cardFile);
    const std::vector<Value> record = {Value(title)};
    other.writeRecord(1, record);
    other.closeAll();
  }
  // What the card job does before it updates the register: read the card file to its end.
  void readCardFileThenUpdate() {
    openCardFileForInput(program);
    while (!cardFileAtEnd(program)) readCardRecord(program);
    updateAccessionRegister(program);
  }
};

TEST_F(CardFileTest, ThreeBooksGiveThreeLinesInConfirmationOrder) {
  typeBatch({fullBook(), plainBook("Second"), plainBook("Third")});
  typeAnswers();
  enterBooks(program);
  const std::string first =
      "\"J\",\"NW\",\"pb\",\"The Prairie Years\",\"\",\"A Life in Letters\",\"Sandburg, Carl\","
      "\"SAN\",\"B\",\"LIN\",\"Presidents\",\"Illinois\",\"Civil War\",\"Harcourt\",\"1926\","
      "\"G-9/85\",\"12.95\",\"26-8519\"\r\n";
  const std::string second =
      "\"\",\"\",\"\",\"Second\",\"\",\"\",\"Smith, Jo\",\"SMI\",\"F\",\"\",\"\",\"\",\"\","
      "\"Caxton\",\"1985\",\"G-9/85\",\"4.50\",\"\"\r\n";
  EXPECT_EQ(bytesOn('A', cardFile), first + second + plainLine("Third"));
}

TEST_F(CardFileTest, ANewBatchReplacesTheLastOne) {
  std::string five;
  for (const char* title : {"One", "Two", "Three", "Four", "Five"}) five += plainLine(title);
  write('A', cardFile, five);
  typeBatch({plainBook("Only")});
  typeAnswers();
  enterBooks(program);
  EXPECT_EQ(bytesOn('A', cardFile), plainLine("Only"));
}

// The batch before is kept whole in the backup, one generation, and the line after the end
// counts its books.
TEST_F(CardFileTest, TheBatchBeforeIsKeptInTheBackup) {
  struct Case {
    std::vector<const char*> titles;
    const char* counted;
  };
  for (const Case& batch :
       {Case{{"One", "Two", "Three", "Four", "Five"}, "5 books"}, Case{{"Alone"}, "1 book"}}) {
    std::string earlier;
    for (const char* title : batch.titles) earlier += plainLine(title);
    write('A', cardFile, earlier);
    write('A', "CARDFILE.BAK", "an older generation\r\n");
    rt.endLines.clear();
    typing = {};
    typeBatch({plainBook("Only")});
    typeAnswers();
    enterBooks(program);
    EXPECT_EQ(bytesOn('A', cardFile), plainLine("Only"));
    EXPECT_EQ(bytesOn('A', "CARDFILE.BAK"), earlier);
    ASSERT_EQ(rt.endLines.size(), 1U);
    EXPECT_TRUE(rt.endLines[0].starts_with(std::string("The earlier batch of ") + batch.counted +
                                           " is kept in A:CARDFILE.BAK ("))
        << rt.endLines[0];
  }
}

// Enter alone at the menu starts the entry job, which empties the card file: the batch stays.
TEST_F(CardFileTest, EnterAloneAtTheMenuKeepsTheBatch) {
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += plainLine("Book " + std::to_string(i));
  write('A', cardFile, twelve);
  run("xx<enter>");  // past the title and instruction screens
  ASSERT_TRUE(scriptEnded);
  EXPECT_EQ(bytesOn('A', cardFile), "");
  EXPECT_EQ(bytesOn('A', "CARDFILE.BAK"), twelve);
  ASSERT_EQ(rt.endLines.size(), 1U);
  EXPECT_TRUE(
      rt.endLines[0].starts_with("The earlier batch of 12 books is kept in A:CARDFILE.BAK"));
}

// A record another program appends while the batch is being kept would be emptied away with
// the batch and kept nowhere: the card file is held for its emptying from before the keeping,
// so that program finds it in use and its record is never lost.
TEST_F(CardFileTest, NoRecordSlipsInBetweenTheKeepingAndTheEmptying) {
  const std::string earlier = plainLine("One") + plainLine("Two");
  write('A', cardFile, earlier);
  std::string otherProgram = "never tried";
  // While the backup is written under its temporary name, as another window would do it.
  disk.fail({.call = FileCall::open, .times = 1, .path = "/.keep-", .instead = [&] {
               otherProgram = failureOf([&] { appendFromAnotherProgram("Slipped"); });
             }});
  typeBatch({plainBook("Only")});
  typeAnswers();
  enterBooks(program);
  EXPECT_EQ(otherProgram, "Permission denied");
  EXPECT_EQ(bytesOn('A', "CARDFILE.BAK"), earlier);
  EXPECT_EQ(bytesOn('A', cardFile), plainLine("Only"));
}

TEST_F(CardFileTest, AnEmptyOrMissingCardFileKeepsNoBackup) {
  for (bool present : {false, true}) {
    if (present) write('A', cardFile, "");
    typing = {};
    typeBatch({plainBook("Only")});
    typeAnswers();
    enterBooks(program);
    EXPECT_FALSE(existsOn('A', "CARDFILE.BAK"));
    EXPECT_TRUE(rt.endLines.empty());
    write('A', cardFile, "");
  }
}

TEST_F(CardFileTest, ACorrectedBookIsWrittenOnceWithItsCorrections) {
  TypedBook typed = plainBook("Mistyped");
  typed.review = {"n", "4", "Corrected", "N", "16", "5.25", "y"};
  typeBatch({typed});
  typeAnswers();
  enterBooks(program);
  EXPECT_EQ(bytesOn('A', cardFile),
            textLine({"", "", "", "Corrected", "", "", "Smith, Jo", "SMI", "F", "", "", "", "",
                      "Caxton", "1985", "G-9/85", "5.25", ""}));
}

TEST_F(CardFileTest, ADoubleQuoteTypedIsStoredAsAnApostrophe) {
  TypedBook typed = plainBook("The \"Best\" Book");
  typed.author = "O\"Brien, Pat";
  typeBatch({typed});
  typeAnswers();
  enterBooks(program);
  EXPECT_EQ(bytesOn('A', cardFile),
            textLine({"", "", "", "The 'Best' Book", "", "", "O'Brien, Pat", "O'B", "F", "", "", "",
                      "", "Caxton", "1985", "G-9/85", "4.50", ""}));
  readCardFileThenUpdate();
  EXPECT_EQ(bytesOn('A', accessFile), textLine({"O'Brien, Pat", "F", "", "", "", "The 'Best' Book",
                                                "", "Caxton", "1985", "G-9/85", "4.50"}));
}

TEST_F(CardFileTest, TheRegisterGetsElevenFieldsPerBookEachTimeItIsUpdated) {
  typeBatch({fullBook(), plainBook("Second")});
  typeAnswers();
  int recordSyncs = 0;  // one per confirmed book, none in the bulk update of the register
  disk.beforeEachCall = [&recordSyncs](int, FileCall call, const std::string&) {
    if (call == FileCall::fdatasync) ++recordSyncs;
  };
  enterBooks(program);
  ASSERT_FALSE(existsOn('A', accessFile));
  EXPECT_EQ(recordSyncs, 2);

  readCardFileThenUpdate();
  EXPECT_EQ(recordSyncs, 2);
  EXPECT_EQ(cardFields(program.book)[3], "Second");  // read in card-file order
  // No subtitle, paperback mark, author or biography letters, subjects or LC number.
  const std::string batch =
      "\"Sandburg, Carl\",\"B\",\"\",\"NW\",\"J\",\"The Prairie Years\",\"\",\"Harcourt\","
      "\"1926\",\"G-9/85\",\"12.95\"\r\n" +
      textLine({"Smith, Jo", "F", "", "", "", "Second", "", "Caxton", "1985", "G-9/85", "4.50"});
  EXPECT_EQ(bytesOn('A', accessFile), batch);

  readCardFileThenUpdate();
  EXPECT_EQ(bytesOn('A', accessFile), batch + batch);
  // Every file is closed: the card file opens again on its channel.
  openCardFileForInput(program);
}

TEST_F(CardFileTest, TheRegisterIsOnlyExtended) {
  const std::string earlier =
      textLine({"Older, An", "M", "", "", "", "Old", "", "Pub", "1970", "G-1/80", "1.00"});
  write('A', accessFile, earlier);
  typeBatch({plainBook("New")});
  typeAnswers();
  enterBooks(program);
  readCardFileThenUpdate();
  EXPECT_EQ(bytesOn('A', accessFile), earlier + textLine({"Smith, Jo", "F", "", "", "", "New", "",
                                                          "Caxton", "1985", "G-9/85", "4.50"}));
}

// A program that ends in the middle of a batch keeps every book written before the end.
class BrokenBatchTest : public CardFileTest {
 protected:
  int runEntryJob() { return runJobToEnd(enterBooks, typing.script()); }
};

TEST_F(BrokenBatchTest, IllegalItemNumber) {
  typeBook(typing, plainBook("Kept"));
  typing.answer("y");
  TypedBook lost = plainBook("Lost");
  lost.review = {"n", "256"};
  typeBook(typing, lost);
  typing.keys("x", 1);  // for "Hit any key to return to system"
  EXPECT_EQ(runEntryJob(), exitFailure);
  EXPECT_EQ(failure, "Illegal function call in module BOOKSLIP");
  EXPECT_EQ(bytesOn('A', cardFile), plainLine("Kept"));
}

TEST_F(BrokenBatchTest, BreakKey) {
  for (const char* title : {"First", "Second"}) {
    typeBook(typing, plainBook(title));
    typing.answer("y");
  }
  typing.answer("j");
  typing.keys("Hal<c-c>x", 5);
  EXPECT_EQ(runEntryJob(), exitBreak);
  EXPECT_EQ(bytesOn('A', cardFile), plainLine("First") + plainLine("Second"));
}

// A book whose line is longer than a record file's buffer, so that it reaches the disk while
// the batch goes on.
TypedBook bigBook(char letter) {
  TypedBook typed = plainBook(std::string(37, letter));
  typed.retypedTitle = std::string(250, letter);
  typed.secondLine = std::string(250, letter);
  typed.author = std::string(250, letter);
  typed.publisher = std::string(250, letter);
  return typed;
}

std::string bigLine(char letter) {
  const std::string long250(250, letter);
  return textLine({"", "", "", long250, long250, "", long250, std::string(3, letter), "F", "", "",
                   "", "", long250, "1985", "G-9/85", "4.50", ""});
}

TEST_F(BrokenBatchTest, DiskFull) {
  disk.limitSpace(bigLine('A').size() + bigLine('B').size() / 2);
  typeBatch({bigBook('A'), bigBook('B'), bigBook('C')});
  typing.keys("x", 1);
  EXPECT_EQ(runEntryJob(), exitFailure);
  EXPECT_EQ(failure, "Disk full in module BOOKSLIP");
  EXPECT_EQ(bytesOn('A', cardFile), bigLine('A'));  // no half-written second line
}

// Each confirmed book goes to the disk before the next question, so a full disk shows at the
// first book that does not fit, on its review screen, and the books before it stay.
TEST_F(BrokenBatchTest, DiskFullShowsAtTheFirstBookThatDoesNotFit) {
  disk.limitSpace(2 * plainLine("Book 1").size() + plainLine("Book 3").size() / 2);
  typeBatch({plainBook("Book 1"), plainBook("Book 2"), plainBook("Book 3"), plainBook("Book 4"),
             plainBook("Book 5")});
  typing.keys("x", 1);
  EXPECT_EQ(runEntryJob(), exitFailure);
  EXPECT_EQ(failure, "Disk full in module BOOKSLIP");
  EXPECT_EQ(bytesOn('A', cardFile), plainLine("Book 1") + plainLine("Book 2"));
  const std::string& atFailure = lastWait();
  EXPECT_NE(atFailure.find("Book 3"), std::string::npos) << atFailure;
  EXPECT_EQ(atFailure.find("Another entry?"), std::string::npos) << atFailure;
}

// A backup that does not fit fails the job before the card file is emptied.
TEST_F(BrokenBatchTest, DiskFullWhileKeepingTheBatch) {
  const std::string earlier = bigLine('A') + bigLine('B');
  write('A', cardFile, earlier);
  disk.limitSpace(bigLine('A').size());
  typing.keys("x", 1);
  EXPECT_EQ(runEntryJob(), exitFailure);
  EXPECT_EQ(failure, "Disk full in module BOOKSLIP");
  EXPECT_EQ(bytesOn('A', cardFile), earlier);
  EXPECT_FALSE(existsOn('A', "CARDFILE.BAK"));
  EXPECT_TRUE(rt.endLines.empty());
}

// A failure while the batch is kept ends the job before the card file is emptied, leaves no
// file behind, and the line after the end names the file it was about: the backup for the
// backup's own steps, the card file for the reading of the batch.
TEST_F(BrokenBatchTest, AFailureWhileKeepingTheBatchNamesItsFile) {
  struct Case {
    Fault fault;
    const char* failure;
    const char* file;
  } cases[] = {
      {{.call = FileCall::write, .error = ENOSPC, .path = "/.keep-"}, "Disk full", "CARDFILE.BAK"},
      {{.call = FileCall::rename, .error = EACCES, .path = "/.keep-"},
       "Permission denied",
       "CARDFILE.BAK"},
      {{.call = FileCall::read, .error = EIO, .path = "/CARDFILE.DAT"},
       "Disk-media error",
       "CARDFILE.DAT"},
  };
  const std::string earlier = plainLine("One") + plainLine("Two");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    disk.heal();
    write('A', cardFile, earlier);
    disk.fail(c.fault);
    rt.failedFile.reset();
    EXPECT_EQ(runJobToEnd(enterBooks, "x"), exitFailure);
    EXPECT_EQ(failure, std::string(c.failure) + " in module BOOKSLIP");
    ASSERT_TRUE(rt.failedFile.has_value());
    EXPECT_EQ(rt.failedFile->name, std::string("A:") + c.file);
    EXPECT_EQ(std::filesystem::path(rt.failedFile->hostPath), on('A', c.file));
    EXPECT_EQ(bytesOn('A', cardFile), earlier);
    EXPECT_EQ(namesIn(on('A', cardFile).parent_path()), std::vector<std::string>{cardFile});
    EXPECT_TRUE(rt.endLines.empty());
  }
}

}  // namespace
}  // namespace shelfmark::bookslip::testing
