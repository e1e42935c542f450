// The import's acceptance: a real book imported gives the card file record a clerk gives it by
// typing the same book at BOOKSLIP's entry dialogue, field for field and byte for byte; so the
// cards and labels printed from either are the same. The books come from tests/marc/data/batch.dat.

#include <string>
#include <vector>

#include "marc/import_command.h"
#include "tests/marc/import_fixture.h"
#include "tests/support/bookslip_run.h"

namespace shelfmark::marc::testing {
namespace {

using bookslip::testing::BookslipRun;
using bookslip::testing::TypedBook;

// The n-th record (from 1) of an ISO 2709 file, by the lengths its leaders give.
std::string nthRecord(const std::string& bytes, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at += std::stoul(bytes.substr(at, 5));
  return bytes.substr(at, std::stoul(bytes.substr(at, 5)));
}

// What the clerk types for three books of batch.dat with the record in hand: two with a title
// too long for a line (typed again shorter, the rest on the additional line), one with a second
// subject, one paperback.
std::vector<TypedBook> typedBooks() {
  const std::string perl = "Perl (Computer program language)";
  return {
      {.title = "Programming the Perl DBI",
       .author = "Descartes, Alligator",
       .publisher = "O'Reilly",
       .year = "2000",
       .category = "005.74",
       .lc = "00022023",
       .s1 = perl,
       .s2 = "Database management",
       .aq = "G-1/27"},
      {.title = "Proceedings of the Perl Conference 4.0",
       .retypedTitle = "Proceedings of the Perl Conference",
       .secondLine = "4.0",
       .subtitle = "July 17-20, 2000, Monterey, California",  // the dialogue cuts it
       .author = "Perl Conference 4.0",
       .publisher = "O'Reilly",
       .year = "2000",
       .category = "005.133",
       .lc = "00055759",
       .s1 = perl,
       .aq = "G-1/27"},
      {.title = "Perl programmer's interactive workbook",
       .retypedTitle = "Perl programmer's interactive",
       .secondLine = "workbook",
       .author = "Lowe, Vincent",
       .publisher = "Prentice Hall PTP",
       .year = "1999",
       .category = "005.133",
       .lc = "00500678",
       .s1 = perl,
       .aq = "G-1/27"},
      // Its ISBN's qualifier "(paper/cd-rom : alk. paper)": a paperback.
      {.binding = "y",
       .title = "ActivePerl with ASP and ADO",
       .author = "Martinsson, Tobias",
       .publisher = "John Wiley & Sons",
       .year = "2000",
       .category = "005.133",
       .lc = "00020737",
       .s1 = perl,
       .aq = "G-1/27"},
  };
}

class TypedAndImported : public ::testing::Test, public BookslipRun {
 protected:
  // The records imported as a batch, which the entry job then keeps in A:CARDFILE.BAK.
  void importRecords(const std::vector<int>& numbers) {
    std::string bytes;
    const std::string batch = shelfmark::testing::fileBytes(dataFile("batch.dat"));
    for (int n : numbers) bytes += nthRecord(batch, n);
    const std::filesystem::path file = drives.root() / "books.mrc";
    shelfmark::testing::writeBytes(file, bytes);
    std::ostringstream out, err;
    MarcRun run{{file.string(), "--acquired", "G-1/27"}, out, err, files, 4711};
    ASSERT_EQ(importCommand(run), 0) << err.str();
  }
  // The catalogue cards BOOKSLIP's card job prints of the batch in the card file now.
  std::string printedCards() {
    const std::size_t before = printed().size();
    EXPECT_TRUE(runJob(bookslip::printCatalogueCards, "xn<enter>"));  // no test card
    return printed().substr(before);
  }
  // The spine and pocket labels BOOKSLIP's label job prints of that batch.
  std::string printedLabels() {
    const std::size_t before = printed().size();
    EXPECT_TRUE(runJob(bookslip::printSpineLabels, "x"));
    return printed().substr(before);
  }
  void typeBatch(const std::vector<TypedBook>& books) {
    bookslip::testing::typeBatch(typing, books);
    ASSERT_TRUE(runJob(bookslip::enterBooks)) << screenNow();
  }
};

TEST_F(TypedAndImported, GiveTheSameCardFileRecords) {
  importRecords({2, 6, 9, 1});
  typeBatch(typedBooks());
  const std::vector<CardFields> typed = cardFileFields(files, "A:CARDFILE.DAT");
  const std::vector<CardFields> imported = cardFileFields(files, "A:CARDFILE.BAK");
  ASSERT_EQ(typed.size(), 4u);
  ASSERT_EQ(imported.size(), 4u);
  for (std::size_t book = 0; book < typed.size(); ++book) {
    for (std::size_t field = 0; field < 18; ++field) {
      EXPECT_EQ(imported[book][field], typed[book][field])
          << "book " << book + 1 << ", field " << field + 1;
    }
  }
  EXPECT_EQ(bytesOn('A', "CARDFILE.BAK"), bytesOn('A', "CARDFILE.DAT"));
}

TEST_F(TypedAndImported, GiveTheSameCatalogueCardsAndLabels) {
  importRecords({6, 2});
  const std::string cardsImported = printedCards();
  const std::string labelsImported = printedLabels();
  typeBatch({typedBooks()[1], typedBooks()[0]});
  const std::string cardsTyped = printedCards();
  const std::string labelsTyped = printedLabels();
  EXPECT_NE(cardsImported.find("Proceedings of the Perl Conference"), std::string::npos);
  EXPECT_EQ(cardsImported, cardsTyped);
  EXPECT_NE(labelsImported.find("005.133"), std::string::npos) << labelsImported;
  EXPECT_EQ(labelsImported, labelsTyped);
}

}  // namespace
}  // namespace shelfmark::marc::testing
