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

using bookslip::BookRecord;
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

// Each sample file beside the books its export gives back once imported: the card file's own,
// the register's as the card file holds them.
TEST_F(ExportTest, TheSampleFilesComeBackFieldForFieldInEveryForm) {
  layOutSample("CARDFILE.DAT");
  layOutSample("ACCESS.DAT");
  const std::pair<const char*, std::vector<CardFields>> samples[] = {
      {"A:CARDFILE.DAT", cardFileFields(files, "A:CARDFILE.DAT")},
      {"A:ACCESS.DAT", registerAsCardFile()},
  };
  ASSERT_EQ(samples[0].second.size(), 12u);
  ASSERT_EQ(samples[1].second.size(), 16u);
  for (const auto& [input, expected] : samples) {
    for (const std::vector<std::string>& form : everyForm) {
      SCOPED_TRACE(std::string(input) + " " + form[1] + (form.size() > 3 ? " " + form[3] : ""));
      EXPECT_EQ(exportedAndImported(input, form), expected);
    }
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

// ---- the record as a cataloguer reads it ----------------------------------------------------

BookRecord book(std::string T1) {
  BookRecord b;
  b.T1 = std::move(T1);
  b.AU = "Marsh, Helena";
  b.AB = bookslip::authorLetters(b.AU);
  b.CAT = "F";
  b.PUB = "Meadowlark";
  b.DP = "1985";
  b.AQ = "G-6/86";
  b.PR = "16.95";
  return b;
}

BookRecord with(BookRecord b, std::string BookRecord::*field, std::string value) {
  b.*field = std::move(value);
  return b;
}

// A book's marks in the leader and 008, and its title's leading article in 245's second
// indicator.
struct FixedCase {
  BookRecord book;
  char leader06, at22, at23;  // 008/22 audience, 008/23 form of item (for a book)
  char nonfiling;
  const char* dateAndType;  // 008/06-10
};

const FixedCase fixedCases[] = {
    {book("The Weaver's Daughter"), 'a', ' ', ' ', '4', "s1985"},
    {with(book("A Life"), &BookRecord::J, "J"), 'a', 'j', ' ', '2', "s1985"},
    {with(book("An Owl at Dusk"), &BookRecord::J, "YA"), 'a', 'd', ' ', '3', "s1985"},
    {with(book("Anthem"), &BookRecord::R, "LP"), 'a', ' ', 'd', '0', "s1985"},
    {with(book("THE END"), &BookRecord::DP, ""), 'a', ' ', ' ', '4', "nuuuu"},
    {with(with(book("Theory"), &BookRecord::R, "V"), &BookRecord::J, "J"), 'g', 'j', ' ', '0',
     "s1985"},
};

TEST_F(ExportTest, TheLeaderAnd008SayWhatKindOfBookItIsForWhomAndWhen) {
  std::string cardFile;
  for (const FixedCase& c : fixedCases) cardFile += shelfmark::testing::cardLine(c.book);
  writeBytes(drives.on('A', "CARDFILE.DAT"), cardFile);
  const std::vector<ReadRecord> records = exportedRecords({});
  ASSERT_EQ(records.size(), std::size(fixedCases));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const FixedCase& c = fixedCases[i];
    const MarcRecord& record = records[i].record;
    SCOPED_TRACE(c.book.T1);
    EXPECT_EQ(record.leader.substr(5, 5), std::string("n") + c.leader06 + "m a");
    EXPECT_EQ(record.leader.substr(17, 7), "7c 4500");
    const MarcField* fixed = record.field("008");
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(fixed->value.size(), 40u);
    EXPECT_EQ(fixed->value.substr(0, 6), "860601");  // from G-6/86
    EXPECT_EQ(fixed->value.substr(6, 5), c.dateAndType);
    EXPECT_EQ(fixed->value[22], c.at22);
    if (c.leader06 == 'a') {
      EXPECT_EQ(fixed->value[23], c.at23);
    }
    EXPECT_EQ(record.controlAt("007", 0), c.leader06 == 'g' ? 'v' : ' ');
    ASSERT_NE(record.field("245"), nullptr);
    EXPECT_EQ(record.field("245")->ind1, '1');
    EXPECT_EQ(record.field("245")->ind2, c.nonfiling);
    EXPECT_EQ(record.field("001")->value, "SMC000000" + std::to_string(i + 1));
  }
}

// The holdings of a juvenile biography on the new books' shelf: 852 and 952 each as MARC 21
// and Koha have them, and the call number the card prints.
TEST_F(ExportTest, TheHoldingsCarryTheCardsCallNumberTheBarcodeAndThePrice) {
  BookRecord biography = book("The Boy Who Drew Maps");
  biography.J = "J";
  biography.R = "NW";
  biography.CAT = "B";
  biography.BS = "MER";
  writeBytes(drives.on('A', "CARDFILE.DAT"), shelfmark::testing::cardLine(biography));
  using Subfields = std::vector<std::pair<char, std::string>>;
  const auto subfieldsOf = [](const MarcField* field) {
    Subfields all;
    if (field != nullptr) {
      for (const MarcSubfield& sub : field->subfields) all.emplace_back(sub.code, sub.value);
    }
    return all;
  };
  const std::vector<ReadRecord> standard = exportedRecords({"--library", "MAIN"});
  ASSERT_EQ(standard.size(), 1u);
  EXPECT_EQ(
      subfieldsOf(standard[0].record.field("852")),
      (Subfields{
          {'a', "MAIN"}, {'k', "JNW"}, {'h', "B"}, {'i', "MER"}, {'p', "G-6/86"}, {'9', "16.95"}}));
  EXPECT_EQ(standard[0].record.field("852")->ind1, '8');  // not a Dewey number
  const std::vector<ReadRecord> koha = exportedRecords({"--holdings", "952"});
  ASSERT_EQ(koha.size(), 1u);
  EXPECT_EQ(subfieldsOf(koha[0].record.field("952")),
            (Subfields{{'o', "JNW B MER"}, {'p', "G-6/86"}, {'g', "16.95"}, {'y', "BK"}}));
  EXPECT_EQ(subfieldsOf(koha[0].record.field("500")), (Subfields{{'a', "New book."}}));
  EXPECT_EQ(koha[0].record.controlAt("008", 34), 'b');  // an individual biography
}

// A field whose values are all empty is left out, not written without subfields.
TEST_F(ExportTest, AFieldWithNothingToHoldIsLeftOut) {
  BookRecord bare = with(book(""), &BookRecord::PUB, "");
  bare.DP = "";
  writeBytes(drives.on('A', "CARDFILE.DAT"), shelfmark::testing::cardLine(bare));
  const std::vector<ReadRecord> records = exportedRecords({});
  ASSERT_EQ(records.size(), 1u);
  for (const char* tag : {"245", "264"}) EXPECT_EQ(records[0].record.field(tag), nullptr) << tag;
  for (const MarcField& field : records[0].record.fields) {
    EXPECT_TRUE(field.tag < "010" || !field.subfields.empty()) << field.tag;
  }
}

TEST(KohaItemTypes, EachCollectionHasItsTypeAndBack) {
  const std::pair<const char*, const char*> types[] = {
      {"", "BK"}, {"NW", "BK"}, {"R", "REF"}, {"LP", "LP"}, {"V", "VHS"}};
  for (const auto& [collection, type] : types) {
    EXPECT_STREQ(kohaItemType(collection), type) << collection;
    if (std::string(collection) != "NW") {
      EXPECT_EQ(collectionOfItemType(type), collection);
    }
  }
}

TEST_F(ExportTest, TheSameFileGivesTheSameBytesEveryTime) {
  layOutSample("ACCESS.DAT");
  for (const char* format : {"marc", "marcxml", "csv"}) {
    ASSERT_EQ(exportBooks({"A:ACCESS.DAT", "--format", format, "-o", output("one")}), 0);
    ASSERT_EQ(exportBooks({"A:ACCESS.DAT", "--format", format, "-o", output("two")}), 0);
    EXPECT_EQ(fileBytes(output("one")), fileBytes(output("two"))) << format;
    EXPECT_FALSE(fileBytes(output("one")).empty());
  }
}

// ---- CSV ----------------------------------------------------------------------------------

TEST_F(ExportTest, TheCsvHasAHeaderAndOneRowPerBookInUtf8QuotedWhereItMustBe) {
  BookRecord quoted = book("Letters, Mostly");
  quoted.AU = cp437("Brontë, Emily");
  quoted.AB = bookslip::authorLetters(quoted.AU);
  writeBytes(drives.on('A', "CARDFILE.DAT"),
             shelfmark::testing::cardLine(quoted) + shelfmark::testing::cardLine(book("Plain")));
  ASSERT_EQ(exportBooks({"A:CARDFILE.DAT", "--format", "csv", "-o", output("books.csv")}), 0)
      << err.str();
  EXPECT_EQ(fileBytes(output("books.csv")),
            "control_number,J,R,PB,T1,T2,S,AU,AB,CAT,BS,S1,S2,S3,PUB,DP,AQ,PR,LC,call_number\r\n"
            "SMC0000001,,,,\"Letters, Mostly\",,,\"Brontë, Emily\",BRO,F,,,,,Meadowlark,"
            "1985,G-6/86,16.95,,F BRO\r\n"
            "SMC0000002,,,,Plain,,,\"Marsh, Helena\",MAR,F,,,,,Meadowlark,1985,G-6/86,16.95,,"
            "F MAR\r\n");
}

// ---- what goes wrong --------------------------------------------------------------------------

TEST_F(ExportTest, UsageErrorsSayWhatIsWrongAndWriteNothing) {
  const std::vector<std::string> usages[] = {
      {},
      {"A:ACCESS.DAT"},
      {"-o", "x"},
      {"A:PATRON.DAT", "-o", "x"},
      {"ACCESS.DAT", "-o", "x"},
      {"A:ACCESS.DAT", "-o", "x", "--format", "json"},
      {"A:ACCESS.DAT", "-o", "x", "--holdings", "850"},
      {"A:ACCESS.DAT", "-o", "x", "--bogus"},
      {"A:ACCESS.DAT", "A:CARDFILE.DAT", "-o", "x"},
      {"A:ACCESS.DAT", "-o"},
  };
  layOutSample("ACCESS.DAT");
  for (const std::vector<std::string>& words : usages) {
    err.str("");
    std::vector<std::string> named = words;
    for (std::string& word : named) {
      if (word == "x") word = output("x");
    }
    EXPECT_EQ(exportBooks(named), 2) << textLine(words);
    EXPECT_NE(err.str().find("Usage: shelfmark-marc export books"), std::string::npos) << err.str();
  }
  EXPECT_FALSE(std::filesystem::exists(output("x")));
}

TEST_F(ExportTest, AMissingFileOfBooksIsNamedAndNothingIsWritten) {
  EXPECT_EQ(exportBooks({"A:ACCESS.DAT", "-o", output("books.mrc")}), 1);
  EXPECT_NE(err.str().find("A:ACCESS.DAT"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("File not found; nothing written"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(output("books.mrc")));
}

// A disk that fails at each step of the output's writing: the output is named, it does not
// appear, and its temporary file is gone; an output there before stays as it was.
TEST_F(ExportTest, AFailedWriteNamesTheOutputAndLeavesNothingUnderItsName) {
  layOutSample("ACCESS.DAT");
  const shelfmark::testing::FileCall steps[] = {
      shelfmark::testing::FileCall::open, shelfmark::testing::FileCall::write,
      shelfmark::testing::FileCall::fsync, shelfmark::testing::FileCall::rename};
  for (const shelfmark::testing::FileCall step : steps) {
    SCOPED_TRACE(shelfmark::testing::callName(step));
    for (const bool before : {false, true}) {
      std::filesystem::remove(output("books.mrc"));
      if (before) writeBytes(output("books.mrc"), "the export before");
      err.str("");
      disk.fail({.call = step, .error = ENOSPC, .path = ".export-"});
      EXPECT_EQ(exportBooks({"A:ACCESS.DAT", "-o", output("books.mrc")}), 1);
      disk.heal();
      EXPECT_NE(err.str().find(output("books.mrc")), std::string::npos) << err.str();
      EXPECT_EQ(fileBytes(output("books.mrc")), before ? "the export before" : "");
      for (const auto& entry : std::filesystem::directory_iterator(drives.root())) {
        EXPECT_EQ(entry.path().filename().string().find(".export-"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace shelfmark::marc::testing
