// PATRON.DAT through the entry job: the question for another patron, the append of each
// confirmed patron, the sort by last name at the end of the job, a sort that does not complete
// (the file kept as it was, the notice, a later run that sorts it), and a disk that is full.

#include "tests/support/readreg_run.h"

namespace shelfmark::readreg::testing {
namespace {

// The entry screen as it waits for the first name.
const std::vector<At> firstNameScreen = {
    {5, 15, "Enter the patron's first name and initial."},
    {7, 10, "Note: If the length of first name and initial plus the"},
    {8, 10, "last name exceeds a certain value, the first name and"},
    {9, 13, "initial will be truncated on the mailing label."},
};

const std::vector<At> sortScreen = {
    {5, 15, "Now sorting the augmented file by patron last name."},
    {7, 30, "Please wait."},
};

const std::string taylor = plainLine("Taylor", "Pat");
const std::string smith = plainLine("Smith", "Jo A.");

TypedPatron named(const std::string& lastName, const std::string& firstName) {
  TypedPatron typed;
  typed.lastName = lastName;
  typed.firstName = firstName;
  return typed;
}

using ReadregFiles = ReadregTest;

TEST_F(ReadregFiles, OnlyYOrYEntersAnotherPatronAnyOtherAnswerSortsAndReturnsToTheMenu) {
  struct Case {
    const char* answer;
    bool another;
  } cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"N", false}, {"", false}, {"yes", false}};
  for (const Case& c : cases) {
    ReadregRun r;
    r.write('C', "PATRON.DAT", taylor);
    r.typing.answer("1");
    typePatron(r.typing, TypedPatron{});
    r.typing.answer(c.answer);
    const std::size_t next = r.typing.key();
    r.run();
    ASSERT_TRUE(r.scriptEnded) << c.answer;
    if (c.another) {
      EXPECT_EQ(r.screenAt(next), screenOf(firstNameScreen)) << c.answer;
      EXPECT_EQ(r.patronFile(), taylor + smith) << c.answer;  // appended, not yet sorted
    } else {
      EXPECT_EQ(r.screenAt(next), screenOf(menuAt)) << c.answer;
      EXPECT_EQ(r.patronFile(), smith + taylor) << c.answer;
    }
  }
}

TEST_F(ReadregFiles, EachEntryRunAppendsItsPatronsAndLeavesTheFileSortedByName) {
  const std::string taylorOpen = taylor.substr(0, taylor.size() - 2);  // written elsewhere
  const std::string taylorLineFeed = taylorOpen + "\n";
  struct Case {
    const char* what;
    const std::string* before;  // PATRON.DAT before the run, if any
    std::vector<TypedPatron> patrons;
    std::string after;
  } cases[] = {
      {"no file yet: created with the one line, then sorted", nullptr, {TypedPatron{}}, smith},
      {"a sorted file", &taylor, {TypedPatron{}}, smith + taylor},
      {"two patrons in one run",
       &taylor,
       {named("Smith", "Jo A."), named("Baker", "Ann")},
       plainLine("Baker", "Ann") + smith + taylor},
      {"equal last names go by first name",
       &smith,
       {named("Smith", "Ann")},
       plainLine("Smith", "Ann") + smith},
      {"a last line without its line end is ended before the new one",
       &taylorOpen,
       {TypedPatron{}},
       smith + taylor},
      {"a last line ended by a line feed alone is ended already: no empty line sorted first",
       &taylorLineFeed,
       {TypedPatron{}},
       smith + taylorLineFeed},
  };
  for (const Case& c : cases) {
    ReadregRun r;
    if (c.before) r.write('C', "PATRON.DAT", *c.before);
    r.typing.answer("1");
    for (std::size_t i = 0; i < c.patrons.size(); ++i) {
      typePatron(r.typing, c.patrons[i]);
      r.typing.answer(i + 1 < c.patrons.size() ? "y" : "n");
    }
    const std::size_t menu = r.typing.answer("");  // the menu again: the entry once more
    r.run();
    ASSERT_TRUE(r.scriptEnded) << c.what;
    EXPECT_EQ(r.screenAt(menu), screenOf(menuAt)) << c.what;  // no word that the sort ended
    EXPECT_EQ(r.patronFile(), c.after) << c.what;
    EXPECT_FALSE(r.sortedFileExists()) << c.what;
  }
}

TEST_F(ReadregFiles, ASortThatLosesItsEndLeavesTheFileAsItWasAndTheNextRunSortsIt) {
  write('C', "PATRON.DAT", taylor);
  disk.loseEndOnRename("NEWDAT.DAT", 0.1, 1);  // once: a later sort completes
  typing.answer("1");
  typePatron(typing, TypedPatron{});
  typing.answer("n");
  const std::size_t notice = typing.key();
  const std::size_t menu = typing.answer("1");
  typePatron(typing, named("Baker", "Ann"));
  typing.answer("n");
  const std::size_t menuAgain = typing.answer("3");
  run();
  EXPECT_EQ(status, 0);
  std::vector<At> told = sortScreen;
  told.push_back({8, 1, "PATRON.DAT left unsorted: the sort did not complete."});
  told.push_back({9, 1, "Hit any key to continue"});
  EXPECT_EQ(screenAt(notice), screenOf(told));
  EXPECT_EQ(screenAt(menu), screenOf(menuAt));
  EXPECT_EQ(screenAt(menuAgain), screenOf(menuAt));
  EXPECT_EQ(patronFile(), plainLine("Baker", "Ann") + smith + taylor);
  EXPECT_FALSE(sortedFileExists());
}

TEST_F(ReadregFiles, ASortOnAFullDiskLeavesTheFileAsItWasAndSaysSo) {
  const std::string unsorted = taylor + smith;
  write('C', "PATRON.DAT", unsorted);
  disk.fail({.call = FileCall::write, .error = ENOSPC});
  typing.key();
  ASSERT_TRUE(runJob(sortPatronFile));  // back to the menu after the key
  std::vector<At> told = sortScreen;
  told.push_back({8, 1, "Insufficient disk space"});  // the sort's own complaint
  told.push_back({9, 1, "PATRON.DAT left unsorted: the sort did not complete."});
  told.push_back({10, 1, "Hit any key to continue"});
  EXPECT_EQ(lastWait(), screenOf(told));
  EXPECT_EQ(patronFile(), unsorted);
  EXPECT_FALSE(sortedFileExists());
}

// Records ended by a carriage return alone, from a machine that ends lines so: read as records,
// but one line to the sort, whose copy would list them unsorted. The notice says so instead.
TEST_F(ReadregFiles, AFileOfLinesEndedByCarriageReturnsAloneIsLeftUnsortedWithTheNotice) {
  std::string unsorted = taylor + smith;
  std::erase(unsorted, '\n');
  write('C', "PATRON.DAT", unsorted);
  typing.key();
  ASSERT_TRUE(runJob(sortPatronFile));   // back to the menu after the key
  ASSERT_EQ(terminal.waits.size(), 1u);  // the notice's
  std::vector<At> told = sortScreen;
  told.push_back({8, 1, "PATRON.DAT left unsorted: the sort did not complete."});
  told.push_back({9, 1, "Hit any key to continue"});
  EXPECT_EQ(lastWait(), screenOf(told));
  EXPECT_EQ(patronFile(), unsorted);
  EXPECT_FALSE(sortedFileExists());
}

// Two DOS files joined: the sort stops at the first Control-Z, so its copy lacks the patrons
// after it, the one just confirmed among them; the file must stay whole.
TEST_F(ReadregFiles, PatronsAfterAControlZKeepTheFileUnsortedAndWhole) {
  const std::string z(1, '\x1a');
  const std::string joined = plainLine("Young", "Al") + plainLine("Ames", "Bo") + z +
                             plainLine("Cole", "Cy") + plainLine("Dunn", "Di") +
                             plainLine("Epps", "Ed");
  write('C', "PATRON.DAT", joined + z);
  typing.answer("1");
  typePatron(typing, TypedPatron{});
  typing.answer("n");
  const std::size_t notice = typing.key();
  const std::size_t menu = typing.answer("3");
  run();
  EXPECT_EQ(status, 0);
  std::vector<At> told = sortScreen;
  told.push_back({8, 1, "PATRON.DAT left unsorted: the sort did not complete."});
  told.push_back({9, 1, "Hit any key to continue"});
  EXPECT_EQ(screenAt(notice), screenOf(told));
  EXPECT_EQ(screenAt(menu), screenOf(menuAt));
  EXPECT_EQ(patronFile(), joined + smith);  // the append took the final Control-Z's place
  EXPECT_FALSE(sortedFileExists());
}

TEST_F(ReadregFiles, TheSortOfAFileEndingInAControlZReplacesIt) {
  write('C', "PATRON.DAT", taylor + smith + std::string(1, '\x1a'));
  ASSERT_TRUE(runJob(sortPatronFile));
  EXPECT_TRUE(terminal.waits.empty());  // no notice and its key
  EXPECT_EQ(console.screen().text(), screenOf(sortScreen));
  EXPECT_EQ(patronFile(), smith + taylor);
  EXPECT_FALSE(sortedFileExists());
}

// A PATRON.DAT that links to a master elsewhere: the sorted copy replaces the master, and the
// link stays, so the two never drift apart.
TEST_F(ReadregFiles, TheSortOfALinkedFileReplacesTheLinkedFileAndKeepsTheLink) {
  const std::filesystem::path master = on('C', "..") / "master.dat";
  writeBytes(master, taylor + smith);
  std::filesystem::create_symlink(master, on('C', "PATRON.DAT"));
  ASSERT_TRUE(runJob(sortPatronFile));
  EXPECT_TRUE(terminal.waits.empty());  // no notice and its key
  EXPECT_TRUE(std::filesystem::is_symlink(on('C', "PATRON.DAT")));
  EXPECT_EQ(fileBytes(master), smith + taylor);
  EXPECT_FALSE(sortedFileExists());
}

// A folder under the sort output's name is none of the sort's doing: left as it is, the file
// too, and the notice instead of a failure.
TEST_F(ReadregFiles, AFolderUnderTheSortOutputsNameStaysAndTheFileStaysUnsorted) {
  const std::string unsorted = taylor + smith;
  write('C', "PATRON.DAT", unsorted);
  std::filesystem::create_directory(on('C', "NEWDAT.DAT"));
  typing.key();
  ASSERT_TRUE(runJob(sortPatronFile));
  const std::string screen = lastWait();
  EXPECT_NE(screen.find("PATRON.DAT left unsorted: the sort did not complete."), std::string::npos)
      << screen;
  EXPECT_EQ(patronFile(), unsorted);
  EXPECT_TRUE(std::filesystem::is_directory(on('C', "NEWDAT.DAT")));
}

TEST_F(ReadregFiles, AFullDiskAtTheAppendEndsTheProgramWithTheFileWhole) {
  write('C', "PATRON.DAT", taylor);
  disk.fail({.call = FileCall::write, .error = ENOSPC});
  typing.answer("1");
  typePatron(typing, TypedPatron{});
  typing.key();  // for "Hit any key to return to system"
  run();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(failure, "Disk full in module READREG");
  EXPECT_EQ(rowOf(console.screen().text(), 15), "Disk full in module READREG");
  EXPECT_EQ(patronFile(), taylor);  // no part of the new line
  EXPECT_FALSE(sortedFileExists());
}

}  // namespace
}  // namespace shelfmark::readreg::testing
