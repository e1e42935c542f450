/*
 * Runs the import for the tests at two depths: one built record through the mapping alone, or the
 * whole command over temporary drives with its output caught in strings. The card file left on
 * drive A can then be compared as raw bytes, or split into fields through channel 4, which is
 * opened and closed within the one call.
 */
#include "tests/marc/import_fixture.h"

#include "marc/import_command.h"
#include "marc/marc_input.h"

namespace shelfmark::marc::testing {

ImportedBook mapped(const std::string& bytes, const ImportOptions& options) {
  const std::vector<ReadRecord> records = readMarcRecords("test.mrc", bytes);
  // A wrong count is recorded without stopping here; with no record at all, at(0) throws instead
  // of reading past the end.
  EXPECT_EQ(records.size(), 1u);
  return importBook(records.at(0).record, options);
}

std::vector<CardFields> cardFileFields(RecordFiles& files, const std::string& cardFile) {
  static const std::vector<ItemKind> kinds(18, ItemKind::Text);
  std::vector<CardFields> lines;
  files.openRecordFile("I", 4, cardFile);
  while (!files.atEnd(4)) {
    CardFields fields;
    for (const Value& value : files.readFields(4, kinds)) fields.push_back(textOf(value));
    lines.push_back(fields);
  }
  files.closeChannel(4);
  return lines;
}

std::string dataFile(const std::string& name) {
  return std::string(SHELFMARK_MARC_DATA_DIR) + "/" + name;
}

int ImportTest::import(const std::vector<std::string>& words) {
  MarcRun run{words, out, err, files, 4711};
  return importCommand(run);
}

std::string ImportTest::input(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = drives.root() / name;
  shelfmark::testing::writeBytes(path, bytes);
  return path.string();
}

std::string ImportTest::cardFileBytes() const {
  return shelfmark::testing::fileBytes(drives.on('A', "CARDFILE.DAT"));
}

}  // namespace shelfmark::marc::testing
