/*
 * Checks how relative paths in launcher settings are made absolute against the folder the launcher
 * starts in. One table runs single printer values through wholePrinterSetting, and two tests hand
 * wholeSettings a list of name and value pairs and compare the list that comes back. Every case
 * resolves against the one start folder below.
 */
#include "shelfmark/whole_settings.h"

#include <gtest/gtest.h>

namespace shelfmark::launcher {
namespace {

constexpr const char* start = "/home/jo/src/shelfmark";

struct PrinterCase {
  const char* given;
  const char* whole;
};

TEST(WholeSettings, PrinterPathsAreMadeWholeAndQueuesStayAsTheyAre) {
  // A ".." climbs one folder and a trailing slash is dropped, so "../cards/" becomes
  // /home/jo/src/cards. An empty path after "pdf:" means the start folder itself, while an empty
  // one after "file:" stays empty.
  const PrinterCase cases[] = {
      {"pdf:out", "pdf:/home/jo/src/shelfmark/out"},
      {"pdf:../cards/", "pdf:/home/jo/src/cards/"},
      {"pdf:", "pdf:/home/jo/src/shelfmark"},
      {"pdf:/srv/pdf", "pdf:/srv/pdf"},
      {"file:out.prn", "file:/home/jo/src/shelfmark/out.prn"},
      {"file:/tmp/a.prn", "file:/tmp/a.prn"},
      {"file:", "file:"},
      {"printer.prn", "/home/jo/src/shelfmark/printer.prn"},
      {"./sub/p.prn", "/home/jo/src/shelfmark/sub/p.prn"},
      {"/dev/usb/lp0", "/dev/usb/lp0"},
      {"lp", "lp"},
      {"lp:office", "lp:office"},
      {"lp-pdf", "lp-pdf"},
      {"lp-pdf:office", "lp-pdf:office"},
      {"lpt1.prn", "/home/jo/src/shelfmark/lpt1.prn"},  // a file that only begins like a queue
  };
  for (const PrinterCase& c : cases) {
    EXPECT_EQ(wholePrinterSetting(c.given, start), c.whole) << c.given;
  }
}

TEST(WholeSettings, OnlyTheSettingsWhoseValueChangesAreGivenAgain) {
  const std::vector<Setting> given = {{"SHELFMARK_HOME", "home"},
                                      {"SHELFMARK_DRIVE_A", "/media/stick"},
                                      {"SHELFMARK_DRIVE_B", ""},
                                      {"SHELFMARK_PRINTER", "lp:office"}};
  // An absolute path, an empty drive and a queue name come out unchanged, so of the four settings
  // only the home folder is returned.
  const std::vector<Setting> expected = {{"SHELFMARK_HOME", "/home/jo/src/shelfmark/home"}};
  EXPECT_EQ(wholeSettings(given, start), expected);
}

TEST(WholeSettings, DriveFoldersAndThePrinterFileMeanTheStartFolder) {
  const std::vector<Setting> given = {{"SHELFMARK_DRIVE_A", "../stick"},
                                      {"SHELFMARK_DRIVE_B", "B"},
                                      {"SHELFMARK_PRINTER", "pdf:out"}};
  const std::vector<Setting> expected = {{"SHELFMARK_DRIVE_A", "/home/jo/src/stick"},
                                         {"SHELFMARK_DRIVE_B", "/home/jo/src/shelfmark/B"},
                                         {"SHELFMARK_PRINTER", "pdf:/home/jo/src/shelfmark/out"}};
  EXPECT_EQ(wholeSettings(given, start), expected);
}

}  // namespace
}  // namespace shelfmark::launcher
