#pragma once
// The import under test: a record built in the test mapped on its own, or the whole command run
// on string streams over temporary drives, and the card file it left read back as books.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bookslip/bookslip.h"
#include "common/files/record_file.h"
#include "marc/import_mapping.h"
#include "tests/marc/marc_builder.h"
#include "tests/real_disk.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::marc::testing {

using bookslip::BookRecord;

// The one record of `bytes` mapped with `options`.
ImportedBook mapped(const std::string& bytes, const ImportOptions& options = {});

// A card file's lines, each read back as its 18 fields (compared with cardFields of a book).
using CardFields = std::vector<std::string>;
std::vector<CardFields> cardFileFields(RecordFiles& files, const std::string& cardFile);

// The records shipped under tests/marc/data.
std::string dataFile(const std::string& name);

class ImportTest : public ::testing::Test {
 protected:
  shelfmark::testing::TemporaryDrives drives;
  shelfmark::testing::FaultyFileSystem disk{shelfmark::testing::realDisk()};  // fails when told
  RecordFiles files{drives.folders(), disk};
  std::ostringstream out, err;

  // shelfmark-marc import with these words: the exit status.
  int import(const std::vector<std::string>& words);
  // A MARC file beside the drives, for the import to read: its path.
  std::string input(const std::string& name, const std::string& bytes) const;
  std::string cardFileBytes() const;
  std::vector<CardFields> books() { return cardFileFields(files, "A:CARDFILE.DAT"); }
};

}  // namespace shelfmark::marc::testing
