// export books whole: the sample register and card file, and a generated register of 100,000
// books, exported in each form and imported again give back the same books; the record's
// leader, fixed fields and holdings as a cataloguer reads them; the CSV's rows; and the errors,
// which leave nothing under the output's name.

#include "marc/export_books.h"

#include <filesystem>
#include <random>

#include "bookslip/entry.h"
#include "marc/book_marc.h"
#include "marc/card_text.h"
#include "marc/marc_input.h"
#include "tests/marc/import_fixture.h"
#include "tests/support/record_lines.h"

namespace shelfmark::marc::testing {
namespace {

using shelfmark::testing::cardFields;
using shelfmark::testing::fileBytes;
using shelfmark::testing::textLine;
using shelfmark::testing::writeBytes;

// A test's text in code page 437, as the programs' files hold it.
std::string cp437(const std::string& utf8) {
  return cardText(utf8).text;
}

class ExportTest : public ImportTest {
 protected:
  // shelfmark-marc export books with these words: the exit status.
  int exportBooks(const std::vector<std::string>& words) {
    MarcRun run{words, out, err, files, 4711};
    return exportBooksCommand(run);
  }
  std::string output(const std::string& name) const { return (drives.root() / name).string(); }
  // The sample file's bytes on drive A.
  void layOutSample(const std::string& name) {
    writeBytes(drives.on('A', name),
               fileBytes(std::filesystem::path(SHELFMARK_EXAMPLES_DIR) / "A" / name));
  }
  // The register's entries as the card file holds the same books: the fields the register
  // keeps, the author letters the entry makes of the author, the others empty.
  std::vector<CardFields> registerAsCardFile() {
    static const std::vector<ItemKind> kinds(11, ItemKind::Text);
    std::vector<CardFields> books;
    files.openRecordFile("I", 3, "A:ACCESS.DAT");
    while (!files.atEnd(3)) {
      std::vector<std::string> f;
      for (const Value& value : files.readFields(3, kinds)) f.push_back(textOf(value));
      books.push_back({f[4], f[3], "", f[5], f[6], "", f[0], bookslip::authorLetters(f[0]), f[1],
                       "", "", "", "", f[7], f[8], f[9], f[10], ""});
    }
    files.closeChannel(3);
    return books;
  }
  // The card file an export of `input` leaves on drive B after its import.
  std::vector<CardFields> exportedAndImported(const std::string& input,
                                              const std::vector<std::string>& options,
                                              const std::vector<std::string>& importOptions = {}) {
    const std::string file = output("books.out");
    std::vector<std::string> words = {input, "-o", file};
    words.insert(words.end(), options.begin(), options.end());
    EXPECT_EQ(exportBooks(words), 0) << err.str();
    std::vector<std::string> importWords = {file, "--to", "B:"};
    importWords.insert(importWords.end(), importOptions.begin(), importOptions.end());
    EXPECT_EQ(import(importWords), 0) << err.str() << out.str().substr(0, 2000);
    return cardFileFields(files, "B:CARDFILE.DAT");
  }
  // The records of an export, read as the import reads them.
  std::vector<ReadRecord> exportedRecords(const std::vector<std::string>& options) {
    const std::string file = output("books.mrc");
    std::vector<std::string> words = {"A:CARDFILE.DAT", "-o", file};
    words.insert(words.end(), options.begin(), options.end());
    EXPECT_EQ(exportBooks(words), 0) << err.str();
    return readMarcRecords(file, fileBytes(file));
  }
};

// Every form of the export, with each kind of holdings.
const std::vector<std::vector<std::string>> everyForm = {
    {"--format", "marc"},
    {"--format", "marcxml", "--library", "MAIN"},
    {"--format", "marc", "--holdings", "952", "--library", "MAIN"},
    {"--format", "marcxml", "--holdings", "952"},
};

TEST_F(ExportTest, TheSampleCardFileComesBackFieldForFieldInEveryForm) {
  layOutSample("CARDFILE.DAT");
  const std::vector<CardFields> before = cardFileFields(files, "A:CARDFILE.DAT");
  ASSERT_EQ(before.size(), 12u);
  for (const std::vector<std::string>& form : everyForm) {
    SCOPED_TRACE(form[1] + (form.size() > 3 ? " " + form[3] : ""));
    EXPECT_EQ(exportedAndImported("A:CARDFILE.DAT", form), before);
  }
}

TEST_F(ExportTest, TheSampleRegisterComesBackAsTheCardFileWouldHoldItsBooks) {
  layOutSample("ACCESS.DAT");
  const std::vector<CardFields> expected = registerAsCardFile();
  ASSERT_EQ(expected.size(), 16u);
  for (const std::vector<std::string>& form : everyForm) {
    SCOPED_TRACE(form[1] + (form.size() > 3 ? " " + form[3] : ""));
    EXPECT_EQ(exportedAndImported("A:ACCESS.DAT", form), expected);
  }
}

// What the record says wins over what the batch's options would give a book that says none.
TEST_F(ExportTest, TheRecordsCopyTakesPrecedenceOverTheImportsOptions) {
  layOutSample("CARDFILE.DAT");
  const std::vector<CardFields> before = cardFileFields(files, "A:CARDFILE.DAT");
  for (const char* holdings : {"852", "952"}) {
    SCOPED_TRACE(holdings);
    const std::vector<CardFields> after =
        exportedAndImported("A:CARDFILE.DAT", {"--holdings", holdings},
                            {"--acquired", "Z-1/99", "--price", "99", "--category", "F"});
    EXPECT_EQ(after, before);
  }
}

// A register as the programs could have written it: every collection, audience and kind of
// category, accents of code page 437, first title lines of 36 characters, second lines, empty
// fields; nothing the entry would not take (an empty title, a category with a blank, a text
// ending in the punctuation a catalogue's fields end with).
std::string generatedRegister(std::size_t count, std::vector<CardFields>& asCardFile) {
  static const char* const authors[] = {"Brontë, Emily",   "Núñez, José", "Li", "",
                                        "Ostrander, Lyle", "Ça va, Émile"};
  static const char* const categories[] = {"B", "F", "M", "SF", "979.5", "813.54", "031", "635.9"};
  static const char* const collections[] = {"", "R", "NW", "LP", "V"};
  static const char* const audiences[] = {"", "J", "YA"};
  static const char* const titles[] = {"The Household Almanac of Facts and M",  // 36 characters
                                       "A Keeper's Life", "Años de soledad", "An Owl at Dusk",
                                       "Gardening in Thin Soil"};
  static const char* const secondLines[] = {"", "Volume one", "and other stories"};
  static const char* const publishers[] = {"Tern Press", "", "Ledger & Sons", "Éditions Gaël"};
  std::mt19937 random(1985);
  const auto any = [&random](const auto& choices) {
    return std::string(choices[random() % std::size(choices)]);
  };
  std::string bytes;
  asCardFile.clear();
  asCardFile.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string AU = cp437(any(authors)), CAT = any(categories), R = any(collections),
                      J = any(audiences), T1 = cp437(any(titles)), T2 = cp437(any(secondLines)),
                      PUB = cp437(any(publishers));
    const std::string DP = random() % 7 == 0 ? "" : std::to_string(1900 + random() % 90);
    const std::string AQ = random() % 9 == 0 ? ""
                                             : "G-" + std::to_string(1 + random() % 12) + "/8" +
                                                   std::to_string(random() % 10);
    const std::string PR = random() % 8 == 0 ? "" : std::to_string(random() % 60) + ".95";
    bytes += textLine({AU, CAT, "", R, J, T1, T2, PUB, DP, AQ, PR});
    asCardFile.push_back({J, R, "", T1, T2, "", AU, bookslip::authorLetters(AU), CAT, "", "", "",
                          "", PUB, DP, AQ, PR, ""});
  }
  return bytes;
}

TEST_F(ExportTest, AGeneratedRegisterOf100000BooksComesBackWhole) {
  std::vector<CardFields> expected;
  writeBytes(drives.on('A', "ACCESS.DAT"), generatedRegister(100000, expected));
  const std::vector<CardFields> after =
      exportedAndImported("A:ACCESS.DAT", {"--holdings", "952", "--library", "MAIN"});
  ASSERT_EQ(after.size(), expected.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < after.size() && differing < 5; ++i) {
    if (after[i] == expected[i]) continue;
    ++differing;
    ADD_FAILURE() << "book " << i + 1 << ": " << textLine(after[i]) << " is not "
                  << textLine(expected[i]);
  }
}

}  // namespace
}  // namespace shelfmark::marc::testing
