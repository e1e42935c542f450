/*
 * Checks the loading of sample files into the drive folders: when the drives count as empty, what
 * is copied, and what is left alone because a file is already there.
 */
#include "shelfmark/sample_data.h"

#include <gtest/gtest.h>

#include "tests/launcher/data_tasks_fixture.h"

namespace shelfmark::launcher {
namespace {

class SampleDataTest : public DataTasks, public ::testing::Test {
 protected:
  // A folder of samples as examples/ holds them, drive by drive.
  std::string samples() {
    const std::filesystem::path root = drives.root() / "examples";
    for (const char* name : {"A/ACCESS.DAT", "B/PATRON.DAT", "C/PATRON.DAT"}) {
      std::filesystem::create_directories((root / name).parent_path());
      // Each sample holds its own path, so the two PATRON.DAT files can be told apart after the
      // copy.
      testing::writeBytes(root / name, std::string("sample ") + name);
    }
    return root.string();
  }
};

TEST_F(SampleDataTest, OnlyDriveFoldersWithoutAnyFileCountAsEmpty) {
  EXPECT_TRUE(drivesHoldNoData(access.fs, folders));
  // A sort's leftover temporary file is not the user's data, so the drives still count as empty.
  lay('A', ".sort-1-0.tmp", "left by a killed sort");
  EXPECT_TRUE(drivesHoldNoData(access.fs, folders));
  lay('B', "NOTES.TXT", "x");
  EXPECT_FALSE(drivesHoldNoData(access.fs, folders));
}

TEST_F(SampleDataTest, LoadsEverySampleButOverwritesNoFile) {
  lay('C', "PATRON.DAT", "the clerk's own");
  const std::string examples = samples();
  const SampleLoad load = loadSamples(access, examples, folders);
  EXPECT_EQ(load.error, 0);
  // Of the three samples, C:PATRON.DAT finds a file in its place and is skipped, which leaves two
  // copied. A skip is no error.
  EXPECT_EQ(load.copied, 2);
  EXPECT_EQ(load.skipped, std::vector<std::string>{"C:PATRON.DAT"});
  EXPECT_EQ(bytesOf('A', "ACCESS.DAT"), "sample A/ACCESS.DAT");
  EXPECT_EQ(bytesOf('B', "PATRON.DAT"), "sample B/PATRON.DAT");
  EXPECT_EQ(bytesOf('C', "PATRON.DAT"), "the clerk's own");
  const std::vector<std::string> lines = sampleLoadLines(load, examples);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("C:PATRON.DAT"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Loaded 2 sample files"), std::string::npos) << lines[1];
}

// Needs the source tree's examples to be in place where the test runs.
TEST_F(SampleDataTest, TheLauncherOfTheBuildFindsTheSourceTreesSamples) {
  EXPECT_TRUE(std::filesystem::exists(examplesFolder() + "/A/ACCESS.DAT")) << examplesFolder();
}

}  // namespace
}  // namespace shelfmark::launcher
