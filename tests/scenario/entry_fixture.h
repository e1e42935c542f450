#pragma once
// The entry job on a scripted terminal, a memory printer and temporary drive folders, with the
// answers typed as a list of lines and the expected screens written as (row, column, text).

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bookslip/bookslip.h"
#include "common/console/console.h"
#include "common/files/record_file.h"
#include "common/print/printer.h"
#include "common/runtime/runtime.h"
#include "common/testing/scripted_terminal.h"
#include "tests/scenario/bookslip_fixture.h"
#include "tests/scenario/placed_screen.h"
#include "tests/scenario/temporary_drives.h"
#include "tests/scenario/typing.h"

namespace shelfmark::bookslip::testing {

namespace fs = std::filesystem;

using shelfmark::testing::fileBytes;
using shelfmark::testing::TemporaryDrives;
using shelfmark::testing::writeBytes;

// A record line of text fields as the files hold it.
inline std::string textLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += (i ? ",\"" : "\"") + fields[i] + "\"";
  }
  return line + "\r\n";
}

using shelfmark::testing::Typing;

// What the librarian types for one book; the dialogue skips what the book does not need.
struct TypedBook {
  std::string juvenile, binding, collection;
  std::string title, retypedTitle, secondLine;  // the last two only for a title over 36
  std::string subtitle, author, publisher, year;
  std::string category, biographySubject;  // the subject only for a biography
  std::string lc, s1, s2, s3;              // the subjects only for a biography or Dewey number
  std::string aq, pr;
  std::vector<std::string> review = {"y"};  // the answers at the review, ending with y
};

inline TypedBook plainBook(const std::string& title) {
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

inline void typeBook(Typing& typing, const TypedBook& book) {
  for (const std::string* answer : {&book.juvenile, &book.binding, &book.collection, &book.title})
    typing.answer(*answer);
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
  if (biography || (unsigned char)book.category[0] <= '9') {
    typing.answer(book.s1);
    typing.answer(book.s2);
    typing.answer(book.s3);
  }
  typing.answer(book.aq);
  typing.answer(book.pr);
  for (const std::string& answer : book.review) typing.answer(answer);
}

using shelfmark::testing::At;
using shelfmark::testing::screenOf;

// The category codes as the screens show them, from the given row down.
inline std::vector<At> codeTableAt(int firstRow) {
  const char* const codes[][2] = {{"Fiction", "= F"},          {"Mystery", "= M"},
                                  {"Science Fiction", "= SF"}, {"Western", "= W"},
                                  {"Biography", "= B"},        {"Picture Book", "= BE"},
                                  {"Basic Reader", "= BR"}};
  std::vector<At> placed;
  for (int i = 0; i < 7; ++i) {
    placed.push_back({firstRow + i, 22, codes[i][0]});
    placed.push_back({firstRow + i, 38, codes[i][1]});
  }
  return placed;
}

inline std::vector<At> with(std::vector<At> a, const std::vector<At>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The collection question, as the entry and the correction of item 3 show it.
inline const std::vector<At> collectionAt = {
    {5, 10, "If this is a reference book, one of special interest"},
    {6, 10, "to Northwest readers, or a Large Print book, enter"},
    {7, 10, "'R' for Reference, 'NW' for NorthWest regional, or"},
    {8, 24, "'LP' for Large Print."},
    {10, 16, "If this is a VHS cassette, enter 'V'"},
    {12, 12, "If the item is none of the above, press Enter."},
};

// The rows of a screen text, counted from 1; rows past its end are empty.
inline std::string rowOf(const std::string& screenText, int row) {
  std::istringstream lines(screenText);
  std::string line;
  for (int r = 1; std::getline(lines, line); ++r) {
    if (r == row) return line;
  }
  return "";
}

// Every field of a book, in card-file order, for comparing whole records.
inline std::vector<std::string> fieldsOf(const BookRecord& b) {
  return {b.J,  b.R,  b.PB, b.T1, b.T2,  b.S,  b.AU, b.AB, b.CAT,
          b.BS, b.S1, b.S2, b.S3, b.PUB, b.DP, b.AQ, b.PR, b.LC};
}

// One BOOKSLIP on its scripted terminal, memory printer and temporary drives, with the answers
// of its dialogue.
struct EntryWorld : BookslipRun {
  using BookslipRun::BookslipRun;

  // Types everything answered so far into the terminal.
  void typeAll() { terminal.type(typing.script()); }
  // The screen when the program waited for the first key of an answer.
  const std::string& screenAt(std::size_t answer) const {
    return terminal.waits.at(typing.start(answer));
  }
  std::string cardFile() const { return fileBytes(drives.onA("CARDFILE.DAT")); }
  std::string accessionFile() const { return fileBytes(drives.onA("ACCESS.DAT")); }

  Typing typing;
};

class EntryTest : public ::testing::Test, public EntryWorld {};

// A book with every item filled, as the review shows it.
inline BookRecord filledBook() {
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

}  // namespace shelfmark::bookslip::testing
