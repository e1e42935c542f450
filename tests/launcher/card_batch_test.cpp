/*
 * Checks when the card file's backup is offered as the earlier batch, and what bringing it back
 * does to both files. Each test lays the two files on a temporary drive A, calls the launcher's
 * function and reads the drive again. The rule throughout is that a card file with records in it
 * wins over the backup.
 */
#include "shelfmark/card_batch.h"

#include <gtest/gtest.h>

#include "tests/launcher/data_tasks_fixture.h"

namespace shelfmark::launcher {
namespace {

// Three books; the last line has no line end and must still be counted.
const std::string batch = "\"F\",\"The Shipping News\"\r\n\"F\",\"Postcards\"\r\n\"B\",\"Lincoln\"";

class CardBatchTest : public DataTasks, public ::testing::Test {};

struct OfferCase {
  const char* what;
  std::optional<std::string> card;    // A:CARDFILE.DAT
  std::optional<std::string> backup;  // A:CARDFILE.BAK
  long books;                         // offered to bring back
};

TEST_F(CardBatchTest, TheEarlierBatchIsOfferedOnlyWhenTheCardFileHoldsNone) {
  const OfferCase cases[] = {
      {"an emptied card file", "", batch, 3},
      {"no card file", std::nullopt, batch, 3},
      {"a card file with a batch", "\"F\",\"Other\"\r\n", batch, 0},
      {"no backup", "", std::nullopt, 0},
      {"an empty backup", "", "", 0},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are laid or removed in each round, so nothing of the case before remains.
    lay('A', "CARDFILE.DAT", c.card);
    lay('A', "CARDFILE.BAK", c.backup);
    EXPECT_EQ(earlierBatchBooks(access, folders), c.books);
  }
}

TEST_F(CardBatchTest, BringsTheBackupBackAsTheCardFileAndKeepsIt) {
  lay('A', "CARDFILE.DAT", "");
  lay('A', "CARDFILE.BAK", batch);
  std::string said;
  ASSERT_EQ(bringBackEarlierBatch(access, folders, said), 0) << said;
  EXPECT_EQ(bytesOf('A', "CARDFILE.DAT"), batch);
  EXPECT_EQ(bytesOf('A', "CARDFILE.BAK"), batch);
  EXPECT_NE(said.find("3 books"), std::string::npos) << said;
  // Compares lengths because a folder lists its names in no fixed order; a leftover temporary file
  // would make the list longer.
  EXPECT_EQ(namesOn('A').size(), std::string("CARDFILE.DAT CARDFILE.BAK ").size());
}

TEST_F(CardBatchTest, ACardFileThatHoldsABatchIsNeverReplaced) {
  lay('A', "CARDFILE.DAT", "\"F\",\"Other\"\r\n");
  lay('A', "CARDFILE.BAK", batch);
  std::string said;
  EXPECT_NE(bringBackEarlierBatch(access, folders, said), 0);
  EXPECT_EQ(bytesOf('A', "CARDFILE.DAT"), "\"F\",\"Other\"\r\n");
  EXPECT_NE(said, "");
}

}  // namespace
}  // namespace shelfmark::launcher
