#pragma once
// BOOKSLIP under test: a whole run of it, the books the cases start from, the answers of its
// entry dialogue as the librarian types them, and the screens of its questions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookslip/bookslip.h"
#include "tests/support/program_run.h"
#include "tests/support/record_lines.h"
#include "tests/support/screens.h"
#include "tests/support/typing.h"

namespace shelfmark::bookslip::testing {

using namespace shelfmark::testing;
using shelfmark::testing::with;  // beside the book's `with` below

using BookslipRun = ProgramRun<Bookslip, runBookslip, moduleName, Shell::none>;

// A test with a BOOKSLIP of its own: the suites of the entry dialogue and of the print jobs.
class BookslipTest : public ::testing::Test, public BookslipRun {};
using EntryTest = BookslipTest;

inline constexpr const char* cardFile = "CARDFILE.DAT";  // on A:
inline constexpr const char* accessFile = "ACCESS.DAT";  // on A:

// ---- books ------------------------------------------------------------------------------------

// A book with every item filled, as the review shows it.
BookRecord filledBook();
// A book with every field given, to be changed where a case needs it: a Dewey book with one
// tracing.
BookRecord deweyBook();
// A novel of a letter category, without tracings.
BookRecord fictionBook();
// A biography of Lincoln by Freedman: AB "FRE", BS "LIN".
BookRecord biographyBook();
// The book as changed by `change`: a case's variant of one of the books above.
BookRecord with(BookRecord book, void (*change)(BookRecord&));

// ---- the entry dialogue -------------------------------------------------------------------------

// What the librarian types for one book; the dialogue skips what the book does not need.
// Every answer empty unless given, so that a book may name only its own ({.title = ...}).
struct TypedBook {
  std::string juvenile = "", binding = "", collection = "";
  std::string title = "", retypedTitle = "", secondLine = "";  // the last two for a title over 36
  std::string subtitle = "", author = "", publisher = "", year = "";
  std::string category = "", biographySubject = "";  // the subject only for a biography
  std::string lc = "", s1 = "", s2 = "", s3 = "";    // the subjects for a biography or Dewey number
  std::string aq = "", pr = "";
  std::vector<std::string> review = {"y"};  // the answers at the review, ending with y
};

TypedBook plainBook(const std::string& title);
void typeBook(Typing& typing, const TypedBook& book);
// A batch: the books, "y" at "Another entry?" between them and "n" after the last.
void typeBatch(Typing& typing, const std::vector<TypedBook>& books);

// The category codes as the screens show them, from the given row down.
std::vector<At> codeTableAt(int firstRow);
// The collection question, as the entry and the correction of item 3 show it.
extern const std::vector<At> collectionAt;

}  // namespace shelfmark::bookslip::testing
