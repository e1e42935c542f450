/*
 * Supplies sample books, the answers typed for a book and the text expected at given screen
 * places. typeBatch hands its books to typeBook one by one, and typeBook sends the fields to
 * Typing in the order of the dialogue's questions, leaving out those the title or category does
 * not call for. Its conditions have to match the dialogue's own, or each later answer lands on the
 * wrong question.
 */
#include "tests/support/bookslip_run.h"

namespace shelfmark::bookslip::testing {

BookRecord filledBook() {
  BookRecord b;
  b.J = "J";
  b.R = "NW";
  b.PB = "pb";
  b.T1 = "The Prairie Years";
  b.T2 = "Volume One";
  b.S = "A Life in Letters";
  b.AU = "Sandburg, Carl";
  b.AB = "SAN";
  b.CAT = "B";
  b.BS = "LIN";
  b.S1 = "Presidents";
  b.S2 = "Illinois";
  b.S3 = "Civil War";
  b.PUB = "Harcourt";
  b.DP = "1926";
  b.AQ = "G-9/85";
  b.PR = "12.95";
  b.LC = "26-8519";
  return b;
}

BookRecord deweyBook() {
  BookRecord b;
  b.T1 = "Battle Cry of Freedom";
  b.S = "The Civil War Era";
  b.AU = "McPherson, James";
  b.AB = "MCP";
  b.CAT = "973.7";
  b.S1 = "United States -- History";
  b.PUB = "Oxford University Press";
  b.DP = "1988";
  b.AQ = "G-9/85";
  b.PR = "35.00";
  b.LC = "87-11045";
  return b;
}

BookRecord fictionBook() {
  BookRecord b;
  b.R = "LP";
  b.PB = "pb";
  b.T1 = "The Shipping News";
  b.AU = "Proulx, E. Annie";
  b.AB = "PRO";
  b.CAT = "F";
  b.PUB = "Scribner";
  b.DP = "1993";
  b.AQ = "G-10/85";
  b.PR = "22.00";
  return b;
}

BookRecord biographyBook() {
  BookRecord b;
  b.J = "J";
  b.T1 = "Lincoln";
  b.S = "A Photobiography";
  b.AU = "Freedman, Russell";
  b.AB = "FRE";
  b.CAT = "B";
  b.BS = "LIN";
  b.PUB = "Clarion Books";
  b.DP = "1987";
  b.AQ = "G-11/85";
  b.PR = "15.95";
  b.LC = "87-703";
  return b;
}

// Works on its own copy, so the book passed in stays as it was. The plain function pointer takes a
// lambda only if it captures nothing.
BookRecord with(BookRecord book, void (*change)(BookRecord&)) {
  change(book);
  return book;
}

TypedBook plainBook(const std::string& title) {
  TypedBook book;
  book.title = title;
  book.author = "Smith, Jo";
  book.publisher = "Caxton";
  book.year = "1985";
  book.category = "F";
  book.aq = "G-9/85";
  book.pr = "4.50";
  return book;
}

void typeBook(Typing& typing, const TypedBook& book) {
  for (const std::string* answer : {&book.juvenile, &book.binding, &book.collection, &book.title})
    typing.answer(*answer);
  // A title of 36 characters goes on to the subtitle; one of 37 needs two more answers first.
  if (book.title.size() > 36) {
    typing.answer(book.retypedTitle);
    typing.answer(book.secondLine);
  }
  for (const std::string* answer :
       {&book.subtitle, &book.author, &book.publisher, &book.year, &book.category})
    typing.answer(*answer);
  const bool biography = book.category == "B" || book.category == "b";
  if (biography) typing.answer(book.biographySubject);
  typing.answer(book.lc);
  // "973.7" starts with '9' and gets the three subjects, "F" does not. An empty category reads as
  // '\0' and gets them too. Without the cast, a byte above 127 would count as negative where char
  // is signed, and pass.
  if (biography || (unsigned char)book.category[0] <= '9') {
    typing.answer(book.s1);
    typing.answer(book.s2);
    typing.answer(book.s3);
  }
  typing.answer(book.aq);
  typing.answer(book.pr);
  for (const std::string& answer : book.review) typing.answer(answer);
}

void typeBatch(Typing& typing, const std::vector<TypedBook>& books) {
  for (std::size_t i = 0; i < books.size(); ++i) {
    typeBook(typing, books[i]);
    // Three books give y, y, n; an empty batch types nothing.
    typing.answer(i + 1 < books.size() ? "y" : "n");
  }
}

std::vector<At> codeTableAt(int firstRow) {
  const char* const codes[][2] = {{"Fiction", "= F"},          {"Mystery", "= M"},
                                  {"Science Fiction", "= SF"}, {"Western", "= W"},
                                  {"Biography", "= B"},        {"Picture Book", "= BE"},
                                  {"Basic Reader", "= BR"}};
  std::vector<At> placed;
  // The 7 is the number of rows in `codes` and has to change with it. With firstRow 10, Biography
  // (i = 4) lands on row 14, at columns 22 and 38.
  for (int i = 0; i < 7; ++i) {
    placed.push_back({firstRow + i, 22, codes[i][0]});
    placed.push_back({firstRow + i, 38, codes[i][1]});
  }
  return placed;
}

const std::vector<At> collectionAt = {
    {5, 10, "If this is a reference book, one of special interest"},
    {6, 10, "to Northwest readers, or a Large Print book, enter"},
    {7, 10, "'R' for Reference, 'NW' for NorthWest regional, or"},
    {8, 24, "'LP' for Large Print."},
    {10, 16, "If this is a VHS cassette, enter 'V'"},
    {12, 12, "If the item is none of the above, press Enter."},
};

}  // namespace shelfmark::bookslip::testing
