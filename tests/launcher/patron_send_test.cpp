/*
 * Checks how the patrons in C:PATRON.DAT are sent to the diskette in B:, through checkPatronSend,
 * sendPatrons and the command over them. The tests lay files on the fixture's drives, run the
 * send, and then compare the status, the words it gives and what B: holds. The check tells the
 * state beforehand, and a refused send has to give the same reason and write nothing.
 */
#include "shelfmark/patron_send.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/launcher/data_tasks_fixture.h"

namespace shelfmark::launcher {
namespace {

// Two records, each closed by CR LF, which is where the count of 2 expected below comes from.
const std::string patrons =
    "\"Alvarez\",\"Maria T.\",\"B1002\",\"06/92\",\"P.O. Box 17\",\"Lewiston\",\"ID\",1234,\"\"\r\n"
    "\"Brown\",\"Ed\",\"B1003\",\"06/92\",\"Route 1\",\"Lewiston\",\"ID\",1234,\"\"\r\n";
const std::string master = "\"Zeller\",\"Ann\",\"B0001\",\"01/93\",\"\",\"\",\"\",0,\"\"\r\n";

class PatronSendTest : public DataTasks, public ::testing::Test {};

struct RefusalCase {
  const char* what;
  std::optional<std::string> onC;  // C:PATRON.DAT, nullopt for none
  std::optional<std::string> onA;  // A:PATRON.DAT
  // False points B: at a folder this test does not make, the same as a drive with nothing in it.
  bool disketteInB;
  PatronSend state;
};

TEST_F(PatronSendTest, RefusesWithAReasonAndLeavesTheTransferDisketteAsItWas) {
  const RefusalCase cases[] = {
      {"no C:PATRON.DAT", std::nullopt, master, true, PatronSend::noPatrons},
      {"an empty C:PATRON.DAT", "", master, true, PatronSend::noPatrons},
      {"READSLIP's copy of the master", master, master, true, PatronSend::masterCopy},
      {"no diskette in B:", patrons, master, false, PatronSend::noDiskette},
  };
  // The cases share one set of drives, so each pass sets both files and the path of B: anew;
  // otherwise the pass before could decide the state.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    lay('C', "PATRON.DAT", c.onC);
    lay('A', "PATRON.DAT", c.onA);
    folders.drives.b.path =
        c.disketteInB ? drives.folders().b.path : (drives.root() / "no-stick").string();
    EXPECT_EQ(checkPatronSend(access, folders).state, c.state);
    std::string said;
    EXPECT_NE(sendPatrons(access, folders, said), 0);
    EXPECT_NE(said, "");
    // The expected words come from a second check, so the send and the check cannot come to give
    // different reasons.
    EXPECT_EQ(said, patronSendRefusal(checkPatronSend(access, folders)));
    EXPECT_EQ(namesOn('B'), "");
  }
}

TEST_F(PatronSendTest, CopiesTheNewPatronsWholeUnderTheTransferName) {
  lay('C', "patron.dat", patrons);  // a name as another system spelled it
  lay('A', "PATRON.DAT", master);
  const PatronSendCheck check = checkPatronSend(access, folders);
  EXPECT_EQ(check.state, PatronSend::ready);
  EXPECT_FALSE(check.replacesFile);
  EXPECT_EQ(check.patrons, 2);
  std::string said;
  ASSERT_EQ(sendPatrons(access, folders, said), 0) << said;
  EXPECT_EQ(bytesOf('B', "PATRON.DAT"), patrons);
  EXPECT_EQ(namesOn('B'), "PATRON.DAT ");  // no hidden copy left behind
  EXPECT_NE(said.find("Sent 2 patrons to B:PATRON.DAT"), std::string::npos) << said;
  EXPECT_EQ(bytesOf('C', "patron.dat"), patrons);
}

TEST_F(PatronSendTest, AFileAnotherProgramWritesIsNotRead) {
  lay('C', "PATRON.DAT", patrons);
  // The exclusive lock is still held while the send runs, so the send has to give up with EAGAIN
  // instead of copying a half-written file.
  LockedFile readreg(testing::realDisk());
  ASSERT_EQ(readreg.lock(drives.on('C', "PATRON.DAT").string(), LockKind::exclusive,
                         access.lockWait, access.clock),
            0);
  std::string said;
  EXPECT_EQ(sendPatrons(access, folders, said), EAGAIN);
  EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
  EXPECT_EQ(namesOn('B'), "");
}

struct CommandCase {
  std::vector<std::string> args;
  int status;
  // What B:PATRON.DAT holds afterwards; nullptr means the bytes of patrons.
  const char* onBAfter;
};

TEST_F(PatronSendTest, TheCommandReplacesATransferFileOnlyWhenToldTo) {
  const CommandCase cases[] = {
      {{}, 1, "old"},
      {{"--now"}, 2, "old"},
      {{"--replace"}, 0, nullptr},
  };
  lay('C', "PATRON.DAT", patrons);
  for (const CommandCase& c : cases) {
    lay('B', "PATRON.DAT", "old");
    std::istringstream in;
    std::ostringstream out, err;
    Launch launch{c.args, in, out, err, folders};
    EXPECT_EQ(sendPatronsCommand(launch), c.status) << err.str();
    EXPECT_EQ(bytesOf('B', "PATRON.DAT"), c.onBAfter ? c.onBAfter : patrons);
    // Success leaves the error stream empty, and a refusal leaves the output empty.
    EXPECT_EQ(c.status == 0 ? err.str() : out.str(), "");
  }
}

}  // namespace
}  // namespace shelfmark::launcher
