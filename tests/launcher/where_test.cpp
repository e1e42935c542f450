/*
 * Checks the command that prints where the launcher keeps its files: a full listing without
 * arguments, and a usage error with any.
 */
#include "shelfmark/where.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shelfmark::launcher {
namespace {

LauncherFolders someFolders() {
  LauncherFolders folders;
  folders.home = "/srv/library";
  // Drive A lies outside the home folder, so its line cannot pass with a path put together from
  // home.
  folders.drives.a.path = "/media/stick";
  folders.drives.b.path = "/srv/library/B";
  folders.drives.c.path = "/srv/library/C";
  folders.settingsFile = "/srv/library/printer.conf";
  return folders;
}

TEST(Where, NamesEveryFolderAndTheSettingsFileAsWholePaths) {
  std::istringstream in;
  std::ostringstream out, err;
  Launch launch{{}, in, out, err, someFolders()};
  EXPECT_EQ(whereCommand(launch), 0);
  const std::string text = out.str();
  // A drive's path is followed by a blank and not a line end, because more follows on that line,
  // which this test leaves open.
  for (const char* line : {"Shelfmark folder  /srv/library\n", "Drive A:          /media/stick ",
                           "Drive B:          /srv/library/B ", "Drive C:          /srv/library/C ",
                           "Printing goes to  ", "Settings file     /srv/library/printer.conf\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  EXPECT_EQ(err.str(), "");
}

TEST(Where, RefusesArgumentsAsAUsageError) {
  std::istringstream in;
  std::ostringstream out, err;
  Launch launch{{"A:"}, in, out, err, someFolders()};
  // The refusal goes to the error stream alone, with no part of the listing printed.
  EXPECT_EQ(whereCommand(launch), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str(), "");
}

}  // namespace
}  // namespace shelfmark::launcher
