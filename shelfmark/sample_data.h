#pragma once
// The made-up files of examples/ loaded into empty drive folders, so that a first start has
// something to show in every program. A clerk's own file is never overwritten.

#include <string>
#include <vector>

#include "shelfmark/data_files.h"

namespace shelfmark::launcher {

// True when no drive folder holds a file (hidden ones aside): a Shelfmark folder never used.
bool drivesHoldNoData(FileSystem& fs, const LauncherFolders& folders);

// Where the samples are: PREFIX/share/shelfmark/examples beside the installed binary's folder,
// else the examples of the source tree the binary was built from (build/bin).
std::string examplesFolder();

struct SampleLoad {
  int copied = 0;
  std::vector<std::string> skipped;  // "B:PATRON.DAT": there already, kept as it was
  int error = 0;                     // the errno that stopped the load; 0 when none
};

// Copies examples/A, B and C into the drive folders A:, B: and C:, each file whole, none over a
// file that exists.
SampleLoad loadSamples(DataAccess& access, const std::string& examples,
                       const LauncherFolders& folders);

// What the load did, a line for each file skipped and the count.
std::vector<std::string> sampleLoadLines(const SampleLoad& load, const std::string& examples);

}  // namespace shelfmark::launcher
