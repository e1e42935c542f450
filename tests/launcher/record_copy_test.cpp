// The record lines of the launcher's files: their kinds' checks, the UTF-8 copy and the way
// back, and the lines of a file read one at a time.

#include "shelfmark/record_copy.h"

#include <gtest/gtest.h>

#include "common/files/file_system.h"
#include "common/screen/cp437.h"
#include "shelfmark/cp437_text.h"
#include "shelfmark/line_reader.h"
#include "tests/launcher/launcher_run.h"
#include "tests/real_disk.h"

namespace shelfmark::launcher {
namespace {

namespace fs = std::filesystem;
using shelfmark::testing::realDisk;

// Nine fields as a patron has them: the eighth, the zip code, is a bare number and the others are
// in quotes.
const std::string goodPatron =
    R"("Smith","Jo","B1234","03/91","12 Elm St.","Crossroads","ID",96691,"555-1234")";

TEST(RecordLine, TakesAPatronAsTheProgramsWriteOne) {
  std::vector<Value> values;
  EXPECT_EQ(readRecordLine(patronKind(), goodPatron, values), "");
  ASSERT_EQ(values.size(), 9u);
  EXPECT_EQ(textOf(values[0]), "Smith");
  // The number is a float; 96691 is below 2 to the 24th, so it is held exactly and can be compared
  // for equality.
  EXPECT_EQ(numberOf(values[7]), 96691.0f);
  EXPECT_EQ(readRecordLine(patronKind(), R"("A","B","C","D","E","F","G",04101,"H")", values), "");
  // A zip code is shown with five digits. 04101 keeps its leading zero, and the bare 0 below comes
  // out as 00000, so the zeros are filled in and not taken from the line.
  EXPECT_EQ(shownValue(values[7]), "04101");
  EXPECT_EQ(readRecordLine(patronKind(), R"("A","B","C","D","E","F","G",0,"")", values), "");
  EXPECT_EQ(shownValue(values[7]), "00000");
}

TEST(RecordLine, SaysWhatIsWrongWithALineOfEachKind) {
  struct Case {
    const RecordKind& kind;
    std::string line;
    std::string problem;
  };
  // One field short of a book of the register. With 12.95 added the count of 11 is right, so the
  // check gets as far as the missing quotes of field 11.
  const std::string tenFields = R"("a","b","c","d","e","f","g","h","i","j")";
  // Broken quoting is reported before a wrong count: the line that ends in "Jo,B1234 has only two
  // fields, yet the problem named is the quote that is never closed.
  const Case cases[] = {
      {patronKind(), R"("Smith","Jo","B1234","03/91","12 Elm St.","Crossroads","ID",96691)",
       "8 fields, a patron has 9"},
      {patronKind(), goodPatron + R"(,"")", "10 fields, a patron has 9"},
      {patronKind(), "", "an empty line; a patron has 9 fields"},
      {patronKind(), R"("Smith","Jo","B1234","03/91","12 Elm","X","ID","96691","5")",
       "field 8 (Zip) is in quotes; a zip code is a bare number"},
      {patronKind(), R"("Smith","Jo","B1234","03/91","12 Elm","X","ID",9669A,"5")",
       "field 8 (Zip) '9669A' is no zip code (a whole number from 0 to 99999)"},
      {patronKind(), R"("Smith","Jo","B1234","03/91","12 Elm","X","ID",100000,"5")",
       "field 8 (Zip) '100000' is no zip code (a whole number from 0 to 99999)"},
      {patronKind(), R"("Smith","Jo","B1234","03/91","12 Elm","X","ID",-1,"5")",
       "field 8 (Zip) '-1' is no zip code (a whole number from 0 to 99999)"},
      {patronKind(), R"("Smith","Jo","B1234","03/91","12 Elm","X","ID",12.5,"5")",
       "field 8 (Zip) '12.5' is no zip code (a whole number from 0 to 99999)"},
      {patronKind(), R"("Smith","Jo","B1234","03/91","12 Elm","X","ID",,"5")",
       "field 8 (Zip) '' is no zip code (a whole number from 0 to 99999)"},
      {patronKind(), R"("Smith",Jo,"B1234","03/91","12 Elm","X","ID",1,"5")",
       "field 2 (First name) is not in quotes"},
      {patronKind(), R"("Smith","Jo "Red"","B1234","03/91","12 Elm","X","ID",1,"5")",
       "field 2 (First name) goes on after its closing quote"},
      {patronKind(), R"("Smith",Jo",B1234","03/91","12 Elm","X","ID",1,"5")",
       "a quote inside field 2 (First name), which begins without one"},
      {patronKind(), R"("Smith","Jo,B1234)",
       "the quote that opens field 2 (First name) is never closed"},
      {accessionKind(), tenFields, "10 fields, a book of the register has 11"},
      {cardFileKind(), tenFields, "10 fields, a book of the card file has 18"},
      {accessionKind(), tenFields + ",12.95", "field 11 (Price) is not in quotes"},
  };
  std::vector<Value> values;
  for (const Case& c : cases) {
    EXPECT_EQ(readRecordLine(c.kind, c.line, values), c.problem) << c.line;
  }
}

// The pointers are compared, so each kind has to be one lasting object. The whole name has to
// match, which is why PATRON.DAT.txt has no kind.
TEST(RecordLine, KnowsTheKindOfAFileByItsNameInAnyCase) {
  EXPECT_EQ(kindOfFile("ACCESS.DAT"), &accessionKind());
  EXPECT_EQ(kindOfFile("cardfile.dat"), &cardFileKind());
  EXPECT_EQ(kindOfFile("Patron.Dat"), &patronKind());
  EXPECT_EQ(kindOfFile("SORTED.DAT"), nullptr);
  EXPECT_EQ(kindOfFile("PATRON.DAT.txt"), nullptr);
}

TEST(Cp437Text, GoesToUtf8AndBackForEveryByteButTheBlankOfByteZero) {
  std::string every;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int byte = 1; byte < 256; ++byte) every += static_cast<char>(byte);
  std::string back, problem;
  ASSERT_TRUE(cp437FromUtf8(utf8FromCp437(every), back, problem)) << problem;
  EXPECT_EQ(back, every);
  EXPECT_EQ(utf8FromCp437("M\x81ller \x9b"), "Müller ¢");
  // The three bytes are one well-formed character, U+20AC, so the problem can name it; the lone
  // \xc3 further down begins a two-byte character that the end of the text cuts off.
  EXPECT_FALSE(cp437FromUtf8("Euro \xe2\x82\xac", back, problem));
  EXPECT_EQ(problem, "the character € (U+20AC) is not in code page 437");
  // Byte 9 came back from its copy above, yet a real tab is refused: the copy has to show that
  // byte as some other character.
  EXPECT_FALSE(cp437FromUtf8("tab\there", back, problem));
  EXPECT_EQ(problem, "the character (U+0009) is not in code page 437");
  EXPECT_FALSE(cp437FromUtf8("bad \xc3", back, problem));
  EXPECT_EQ(problem, "a byte that is no UTF-8 text");
}

TEST(Cp437Text, FoldsCapitalsAndAccentsAway) {
  // One byte can fold to two letters, as \x91 to ae and \xe1 to ss, so the result may be longer
  // than the input. The signs \x9b and \x9c are no letters and stay as they are. The literal with
  // \xe1 is split because the e after it would be read as another hex digit.
  const std::pair<std::string, std::string> cases[] = {
      {"M\x81LLER", "muller"},
      {"\x9a\x8e\x99\x90\xa5", "uaoen"},
      {"\x91\x92 Stra\xe1"
       "e",
       "aeae strasse"},
      {"\x9b\x9c Price", "\x9b\x9c price"},
      {"\x80\x87", "cc"},
  };
  for (const auto& [bytes, folded] : cases) {
    // A new string for each case, since appendFolded adds to what is already there.
    std::string out;
    appendFolded(out, bytes);
    EXPECT_EQ(out, folded) << bytes;
  }
}

// Every sample file comes back from its UTF-8 copy byte for byte, as the record writer writes it.
TEST(RecordCopy, GivesBackEverySampleFileByteForByte) {
  shelfmark::testing::TemporaryFolder folder;
  const fs::path examples = SHELFMARK_EXAMPLES_DIR;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(examples)) {
    const RecordKind* kind = kindOfFile(entry.path().filename().string());
    if (kind == nullptr) continue;
    ++files;
    const std::string bytes = testing::fileBytes(entry.path());
    const CheckedCopy checked = checkCopy(*kind, utf8Copy(bytes));
    // The message reads problems[0], which exists whenever the assertion fails, the only time the
    // message is built.
    ASSERT_TRUE(checked.problems.empty())
        << entry.path() << " line " << checked.problems[0].line << ": " << checked.problems[0].what;
    const fs::path written = folder.root() / "written";
    // The open below asks only for write and create, so the file of the pass before is removed
    // first; a longer one could leave its tail behind the new bytes.
    fs::remove(written);
    const int fd = realDisk().open(written.c_str(), OpenFlags::write | OpenFlags::create);
    ASSERT_GE(fd, 0);
    writeRecordLines(realDisk(), fd, checked.records);
    EXPECT_EQ(testing::fileBytes(written), bytes) << entry.path();
  }
  // Keeps the test from passing when no sample was found. A sample of a known kind added to or
  // taken from the folder changes this number.
  EXPECT_EQ(files, 5);
}

TEST(RecordCopy, EndsAtTheControlZAndLeavesOutTheEditorsEmptyLastLines) {
  // The text ends at the first \x1a, and each CR LF becomes a plain LF.
  EXPECT_EQ(utf8Copy("\"a\"\r\n\"b\"\r\n\x1a\x1a\x1a"), "\"a\"\n\"b\"\n");
  const CheckedCopy checked = checkCopy(patronKind(), goodPatron + "\n\n" + goodPatron + "\n\n\n");
  ASSERT_EQ(checked.problems.size(), 1u);
  EXPECT_EQ(checked.problems[0].line, 2u);
  EXPECT_EQ(checked.problems[0].what, "an empty line; a patron has 9 fields");
  EXPECT_EQ(checkCopy(patronKind(), goodPatron + "\r\n" + goodPatron + "\n\n").records.size(), 2u);
}

TEST(LineReader, ReadsLinesOfEveryEndingAndLengthFromAFile) {
  shelfmark::testing::TemporaryFolder folder;
  const std::string longLine(200 * 1024, 'x');  // longer than three reads
  const std::vector<std::string> lines = {"first", "", longLine, "crlf", "last"};
  const fs::path file = folder.root() / "lines";
  // The endings are CR LF, LF, LF, CR LF and then \x1a, which closes "last" and hides "after".
  // That word is a literal of its own because its a would otherwise be read as part of the hex
  // escape.
  testing::writeBytes(file, "first\r\n\n" + longLine + "\ncrlf\r\nlast\x1a" + "after\n");
  const int fd = realDisk().open(file.c_str(), OpenFlags::read);
  ASSERT_GE(fd, 0);
  LineReader reader = fileLines(realDisk(), fd);
  std::string line;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_TRUE(reader.next(line)) << i;
    EXPECT_EQ(line, lines[i]) << i;
    // Line numbers count from 1, and the empty line counts too.
    EXPECT_EQ(reader.lineNumber(), i + 1);
  }
  EXPECT_FALSE(reader.next(line));
  // The test closes the descriptor itself, once the reader has no more lines to fetch.
  realDisk().close(fd);
  // A last line without an ending still comes out as a line.
  LineReader text = textLines("a\nb", false);
  EXPECT_TRUE(text.next(line) && line == "a");
  EXPECT_TRUE(text.next(line) && line == "b");
  EXPECT_FALSE(text.next(line));
}

}  // namespace
}  // namespace shelfmark::launcher
