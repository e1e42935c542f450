// The patron record line both patron programs share: field order, the bare zip code, and a line
// read back as the patron that was written.

#include "common/records/patron_record.h"

#include <gtest/gtest.h>

#include "tests/real_disk.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark::testing {
namespace {

struct PatronLineCase {
  PatronRecord patron;
  const char* line;   // as PATRON.DAT holds it
  float zipReadBack;  // the zip code that line gives back
};

const PatronLineCase patronLines[] = {
    {{"Jo", "Smith", "B1234", "03/91", "12 Elm St.", "Crossroads", "ID", 96691, "555-1234"},
     "\"Smith\",\"Jo\",\"B1234\",\"03/91\",\"12 Elm St.\",\"Crossroads\",\"ID\",96691,"
     "\"555-1234\"\r\n",
     96691},
    // A comma inside a text field stays inside its quotes; an empty text is an empty pair.
    {{"Jo, Jr.", "Smith", "", "", "Route 2, Box 40", "", "", 1234, ""},
     "\"Smith\",\"Jo, Jr.\",\"\",\"\",\"Route 2, Box 40\",\"\",\"\",1234,\"\"\r\n",
     1234},
    // Nine digits typed together are beyond seven significant digits: the last two are lost.
    {{"Ann", "Baker", "7", "12/90", "Box 1", "Boise", "ID", 836011234.0f, "555"},
     "\"Baker\",\"Ann\",\"7\",\"12/90\",\"Box 1\",\"Boise\",\"ID\",8.360113E+08,\"555\"\r\n",
     836011300.0f},
};

void expectSamePatron(const PatronRecord& got, const PatronRecord& want, float zip) {
  EXPECT_EQ(got.firstName, want.firstName);
  EXPECT_EQ(got.lastName, want.lastName);
  EXPECT_EQ(got.cardNumber, want.cardNumber);
  EXPECT_EQ(got.expirationDate, want.expirationDate);
  EXPECT_EQ(got.address, want.address);
  EXPECT_EQ(got.city, want.city);
  EXPECT_EQ(got.state, want.state);
  EXPECT_EQ(got.zipCode, zip);
  EXPECT_EQ(got.phone, want.phone);
}

TEST(PatronRecordLine, WritesTheNineFieldsLastNameFirstAndReadsThemBack) {
  for (const PatronLineCase& c : patronLines) {
    TemporaryDrives temp;
    RecordFiles files(temp.folders(), realDisk());
    files.openRecordFile("O", 1, "A:PATRON.DAT");
    writePatronRecord(files, 1, c.patron);
    files.closeAll();
    EXPECT_EQ(fileBytes(temp.on('A', "PATRON.DAT")), c.line);
    files.openRecordFile("I", 1, "A:PATRON.DAT");
    expectSamePatron(readPatronRecord(files, 1), c.patron, c.zipReadBack);
    EXPECT_TRUE(files.atEnd(1));
  }
}

TEST(PatronRecordLine, ReadsAZipWrittenWithALeadingZeroAsItsNumber) {
  TemporaryDrives temp;
  testing::writeBytes(
      temp.on('A', "PATRON.DAT"),
      "\"Alvarez\",\"Maria\",\"B2\",\"06/92\",\"Box 17\",\"Lewiston\",\"ID\",01234,\"555\"\r\n");
  RecordFiles files(temp.folders(), realDisk());
  files.openRecordFile("I", 1, "A:PATRON.DAT");
  const PatronRecord p = readPatronRecord(files, 1);
  EXPECT_EQ(p.lastName, "Alvarez");
  EXPECT_EQ(p.zipCode, 1234.0f);
  EXPECT_EQ(p.phone, "555");
}

TEST(ZipCode, IsShownWithFiveDigitsInTheNumberItemsPlace) {
  struct Case {
    float zip;
    const char* text;
    bool isZip;  // what an entry takes
  } cases[] = {
      {96691, " 96691 ", true},
      {1234, " 01234 ", true},  // the leading zero comes back
      {0, " 00000 ", true},
      {99999, " 99999 ", true},
      {123456, " 123456 ", false},  // an old file's value, as it is
      {1.5f, " 1.5 ", false},
      {-1, "-1 ", false},
      {836011234.0f, " 8.360113E+08 ", false},  // a ZIP+4 typed together
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zipCodeText(c.zip), c.text) << c.zip;
    EXPECT_EQ(isZipCode(c.zip), c.isZip) << c.zip;
  }
}

}  // namespace
}  // namespace shelfmark::testing
