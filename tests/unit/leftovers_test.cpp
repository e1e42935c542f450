// A killed program's temporary files: the owner read from the name, and the sweep at a start
// that removes those of processes gone and keeps everything else.

#include "common/files/leftovers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::testing {
namespace {

TEST(TemporaryFileOwner, IsTheProcessIdOfATemporaryNameOnly) {
  const struct {
    std::string name;
    std::optional<long> owner;
  } cases[] = {
      {".sort-4711-0.tmp", 4711},
      {".copy-12-35.tmp", 12},
      {".shelfmark-runs-99-1.tmp", 99},  // a purpose with a dash of its own
      {".CARDS-0001.PDF-5-0.tmp", 5},
      {"sort-4711-0.tmp", std::nullopt},  // not hidden
      {".sort-4711-0.TMP", std::nullopt},
      {".sort-4711-0.tmp~", std::nullopt},
      {".sort-4711.tmp", std::nullopt},  // no count
      {".sort-4711-.tmp", std::nullopt},
      {".sort--0.tmp", std::nullopt},  // no process id
      {".-4711-0.tmp", std::nullopt},  // no purpose
      {".sort-47a1-0.tmp", std::nullopt},
      {".sort-+4711-0.tmp", std::nullopt},
      {".sort-4711-0x1.tmp", std::nullopt},
      {".sort-0-0.tmp", std::nullopt},  // no process has id 0
      {".sort-99999999999999999999999-0.tmp", std::nullopt},
      {".tmp", std::nullopt},
      {"PATRON.DAT", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(temporaryFileOwner(c.name), c.owner) << c.name;
}

class Leftovers : public ::testing::Test {
 protected:
  std::string folder(const char* name) {
    const std::filesystem::path path = temporary.root() / name;
    std::filesystem::create_directory(path);
    return path.string();
  }
  std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::vector<std::string> sweep(const std::vector<std::string>& folders) {
    return removeLeftovers(disk, folders, [this](long id) { return running.contains(id); });
  }

  TemporaryFolder temporary;
  FaultyFileSystem disk{realDisk()};
  std::set<long> running = {200, 300};  // the processes the host says are running
};

TEST_F(Leftovers, GoOnlyWhereTheirProcessIsGone) {
  const std::string a = folder("A"), pdf = folder("Printed");
  for (const char* name :
       {".sort-100-0.tmp", ".copy-200-3.tmp", "PATRON.DAT", ".sort-100-0.tmp~", "sort-100-0.tmp"}) {
    writeBytes(std::filesystem::path(a) / name, "x");
  }
  for (const char* name : {".CARDS.PDF-101-0.tmp", ".CARDS.PDF-300-1.tmp", "CARDS.PDF"}) {
    writeBytes(std::filesystem::path(pdf) / name, "x");
  }
  const std::vector<std::string> removed = sweep({a, temporary.root() / "no diskette", pdf});
  EXPECT_EQ(removed,
            (std::vector<std::string>{a + "/.sort-100-0.tmp", pdf + "/.CARDS.PDF-101-0.tmp"}));
  EXPECT_EQ(namesIn(a), (std::set<std::string>{".copy-200-3.tmp", "PATRON.DAT", ".sort-100-0.tmp~",
                                               "sort-100-0.tmp"}));
  EXPECT_EQ(namesIn(pdf), (std::set<std::string>{".CARDS.PDF-300-1.tmp", "CARDS.PDF"}));
}

// A drive that refuses the removal (write-protected) keeps the file for a later start, and the
// other folders are still swept.
TEST_F(Leftovers, ThatCannotBeRemovedStayAndTheRestGo) {
  const std::string a = folder("A"), c = folder("C");
  writeBytes(std::filesystem::path(a) / ".sort-100-0.tmp", "x");
  writeBytes(std::filesystem::path(c) / ".copy-101-0.tmp", "x");
  disk.fail({.call = FileCall::unlink, .error = EROFS, .path = a});
  EXPECT_EQ(sweep({a, c}), std::vector<std::string>{c + "/.copy-101-0.tmp"});
  EXPECT_EQ(namesIn(a), std::set<std::string>{".sort-100-0.tmp"});
  EXPECT_TRUE(namesIn(c).empty());
}

}  // namespace
}  // namespace shelfmark::testing
