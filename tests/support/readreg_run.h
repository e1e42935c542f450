#pragma once
// READREG under test: a whole run of it, PATRON.DAT on the current drive (the folder of drive
// C:), the answers of one patron as the librarian types them, and the screens of its menu and
// its review.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readreg/patron_entry.h"
#include "readreg/readreg.h"
#include "tests/support/program_run.h"
#include "tests/support/record_lines.h"
#include "tests/support/screens.h"
#include "tests/support/typing.h"

namespace shelfmark::readreg::testing {

using namespace shelfmark::testing;

struct ReadregRun : ProgramRun<Readreg, runReadreg, moduleName, Shell::commandShell> {
  using ProgramRun::ProgramRun;
  std::string patronFile() const { return bytesOn('C', "PATRON.DAT"); }
  bool sortedFileExists() const { return existsOn('C', "NEWDAT.DAT"); }
};

class ReadregTest : public ::testing::Test, public ReadregRun {};

// What the librarian types for one patron, and the review answers ending with y.
struct TypedPatron {
  std::string firstName = "Jo A.";
  std::string lastName = "Smith";
  std::string cardNumber = "1234";
  std::string expirationDate = "03/91";
  std::string address = "Box 12";
  std::string place = "Crossroads, ID, 96691";
  std::string phone = "555-1234";
  std::vector<std::string> review = {"y"};
};

inline void typePatron(Typing& typing, const TypedPatron& p) {
  for (const std::string* answer : {&p.firstName, &p.lastName, &p.cardNumber, &p.expirationDate,
                                    &p.address, &p.place, &p.phone})
    typing.answer(*answer);
  for (const std::string& answer : p.review) typing.answer(answer);
}

// One patron's questions, review and append: the entry job without its menu and its question
// for another patron.
inline void enterOnePatron(Readreg& program) {
  askPatron(program);
  reviewPatron(program);
  appendPatronRecord(program);
}

// The line of a TypedPatron with its default answers but the names given.
inline std::string plainLine(const std::string& lastName, const std::string& firstName) {
  return patronLine({lastName, firstName, "1234", "03/91", "Box 12", "Crossroads", "ID"}, "96691",
                    "555-1234");
}

// The menu as it stands when it waits for the choice.
inline const std::vector<At> menuAt = {
    {5, 15, "PATRON, a program for library patron data."},
    {8, 33, "Shelfmark " SHELFMARK_VERSION},
    {11, 33, "MENU"},
    {13, 20, "1.    Enter new patron data."},
    {14, 20, "2.    Print patron list."},
    {15, 20, "3.    End."},
    {17, 23, "Enter a number for choice."},
    {18, 1, "?"},
};

// The review of the default TypedPatron as it waits for the answer.
inline const std::vector<At> reviewAt = {
    {5, 10, "1.  First name      : Jo A."},
    {6, 10, "2.  Last name       : Smith"},
    {7, 10, "3.  Card Number     : 1234"},
    {8, 10, "4.  Expiration date : 03/91"},
    {9, 10, "5.  Address or Box# : Box 12"},
    {10, 10, "6.  City, state, zip: Crossroads, ID  96691"},
    {11, 10, "7.  Phone number    : 555-1234"},
    {13, 12, "Are these entries correct? (Y/N)"},
    {14, 1, "?"},
};

}  // namespace shelfmark::readreg::testing
