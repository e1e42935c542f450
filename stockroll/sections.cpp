// The section table: what each section lists, from which work file, under which headings.

#include "stockroll/sections.h"

namespace shelfmark::stockroll {
namespace {

using enum WorkFile;
using enum Audience;
using enum CodeRule;

// Defines the report's sections as rows of data and decides which accession records belong to a
// row. A reader gets the rows through categorySections, and each row names its work file, its
// selection and its print settings. Selection goes through passesTest, which requires the
// collection, the audience and the code to agree. Position matters: sectionNumber derives a
// section's number from its place here, and that number less one indexes Stockroll::counts. A row
// added, removed or moved therefore has to be matched by sectionCount and videoSection, the latter
// expecting VHS CASSETTES in fourteenth place.
const CategorySection sections[] = {
    {.workFile = Author,
     .test = {.R = "", .audience = Adult, .codeRule = Is, .code = "B"},
     .title = "ADULT BIOGRAPHY",
     .titleColumn = 30,
     .continuationTitle = "ADULT BIOGRAPHY cont'd.",
     .continuationColumn = 30,
     .countText = " Adult Biographies listed.",
     .startMessage = {10, 20, "Now printing Adult Biography accession data."},
     .finishMessage = {10, 20, "Finished with Adult Biography."}},
    {.workFile = Author,
     .test = {.R = "", .audience = JuvenileOrYoungAdult, .codeRule = Is, .code = "B"},
     .title = "JUVENILE AND YOUNG ADULT BIOGRAPHY",
     .titleColumn = 12,
     .continuationTitle = "JUVENILE AND YOUNG ADULT BIOGRAPHY cont'd.",
     .continuationColumn = 12,
     .countText = "Juvenile and Young Adult Biographies listed.",
     .startMessage = {10, 8, "Now printing Juvenile and Young Adult Biography accession sheet."},
     .finishMessage = {10, 8, "Finished with Juvenile and Young Adult Biography."}},
    // The regional shelf keeps whole publishers' names, and its overflow goes on without an
    // eject or a continuation title: only the column header again.
    {.workFile = Dewey,
     .test = {.R = "NW"},
     .title = "REGIONAL (NORTHWEST) NON-FICTION",
     .titleColumn = 20,
     .pageEjectOnOverflow = false,
     .publisherShortened = false,
     .countText = " Regional (NorthWest) Non-Fiction books listed.",
     .startMessage = {5, 15, "Now printing Regional (NorthWest) Non-Fiction"},
     .finishMessage = {5, 12, "Finished with Regional (NorthWest) Non-Fiction data."}},
    {.workFile = Dewey,
     .test = {.R = "R"},
     .title = "REFERENCE",
     .titleColumn = 35,
     .continuationTitle = "REFERENCE cont'd.",
     .continuationColumn = 35,
     .countText = " Reference books listed.",
     .startMessage = {5, 15, "Now printing Reference accession sheet."},
     .finishMessage = {10, 20, "Finished with Reference data."}},
    {.workFile = Dewey,
     .test = {.R = "", .audience = Adult},
     .title = "ADULT NON-FICTION",
     .titleColumn = 30,
     .continuationTitle = "ADULT NON-FICTION cont'd.",
     .continuationColumn = 35,
     .countText = " Adult Non-fiction Books listed.",
     .startMessage = {3, 20, "Now Printing Adult Non-fiction listing."},
     .finishMessage = {5, 15, "Finished with Adult Non-fiction data."}},
    {.workFile = Author,
     .test = {.R = "", .audience = Adult, .codeRule = FirstNotB},
     .title = "ADULT FICTION",
     .titleColumn = 32,
     .continuationTitle = "ADULT FICTION cont'd.",
     .continuationColumn = 32,
     .countText = " Adult Fiction books listed.",
     .startMessage = {3, 15, "Now printing Adult Fiction accession data."},
     .finishMessage = {10, 20, "Finished with Adult Fiction data."}},
    {.workFile = Author,
     .test = {.R = "NW", .codeRule = FirstNotB},
     .title = "NORTHWEST REGIONAL FICTION",
     .titleColumn = 25,
     .continuationTitle = "NORTHWEST REGIONAL FICTION cont'd.",
     .continuationColumn = 25,
     .countText = " Northwest Regional Fiction books listed.",
     .startMessage = {3, 10, "Now printing Northwest Regional Fiction accession data."},
     .finishMessage = {10, 15, "Finished with Northwest Regional Fiction data."}},
    {.workFile = Author,
     .test = {.R = "LP"},
     .title = "LARGE PRINT BOOKS",
     .titleColumn = 30,
     .continuationTitle = "LARGE PRINT BOOKS cont'd.",
     .continuationColumn = 30,
     .countText = " Large Print books listed.",
     .startMessage = {3, 15, "Now printing Large Print accession data."},
     .finishMessage = {10, 20, "Finished with Large Print accession data."}},
    {.workFile = Dewey,
     .test = {.R = "", .audience = Juvenile},
     .title = "JUVENILE NON-FICTION",
     .titleColumn = 30,
     .continuationTitle = "JUVENILE NON-FICTION cont'd.",
     .continuationColumn = 25,
     .countText = " Juvenile Non-fiction books listed.",
     .startMessage = {3, 12, "Now printing Juvenile Non-fiction accession data."},
     .finishMessage = {10, 15, "Finished with Juvenile Non-fiction data."}},
    {.workFile = Author,
     .test = {.R = "", .audience = YoungAdult, .codeRule = FirstNotB},
     .title = "YOUNG ADULT FICTION",
     .titleColumn = 30,
     .continuationTitle = "YOUNG ADULT FICTION cont'd.",
     .continuationColumn = 25,
     .countText = " Young Adult Fiction books listed.",
     .startMessage = {10, 12, "Now printing Young Adult Fiction Accession data."},
     .finishMessage = {10, 15, "Finished with Young Adult fiction."}},
    {.workFile = Author,
     .test = {.R = "", .audience = Juvenile, .codeRule = FirstNotB},
     .title = "JUVENILE FICTION",
     .titleColumn = 32,
     .continuationTitle = "JUVENILE FICTION cont'd.",
     .continuationColumn = 27,
     .countText = " Juvenile Fiction books listed.",
     .startMessage = {3, 15, "Now printing Juvenile Fiction accession data."},
     .finishMessage = {3, 15, "Finished with Juvenile Fiction data."}},
    {.workFile = Author,
     .test = {.R = "", .audience = Juvenile, .codeRule = Is, .code = "BE"},
     .title = "JUVENILE PICTURE BOOKS",
     .titleColumn = 30,
     .continuationTitle = "JUVENILE PICTURE BOOKS cont'd.",
     .continuationColumn = 25,
     .countText = " Juvenile Picture Books listed.",
     .startMessage = {3, 12, "Now printing Juvenile Picture Books accession data."},
     .finishMessage = {5, 15, "Finished with Juvenile Picture Book data."}},
    {.workFile = Author,
     .test = {.R = "", .audience = Juvenile, .codeRule = Is, .code = "BR"},
     .title = "JUVENILE BASIC READER",
     .titleColumn = 30,
     .continuationTitle = "JUVENILE BASIC READER cont'd.",
     .continuationColumn = 25,
     .countText = " Juvenile Basic Readers listed.",
     .startMessage = {3, 12, "Now printing Juvenile Basic Reader accession data"},
     .finishMessage = {5, 12, "Finished with Juvenile Basic Reader accession data."}},
    // A cassette's two title lines are joined by a bare hyphen, and no message follows the
    // section.
    {.workFile = Author,
     .test = {.R = "V"},
     .title = "VHS CASSETTES",
     .titleColumn = 30,
     .continuationTitle = "VHS CASSETTES cont'd.",
     .continuationColumn = 30,
     .titleSeparator = "-",
     .countText = "VHS cassettes listed.",
     .startMessage = {10, 25, "Now printing VHS cassette accession data."}},
};

// The audience names are not all exclusive: a J of "YA" satisfies both JuvenileOrYoungAdult and
// YoungAdult. The code rules of the rows keep those apart, so with an empty R, "YA" with CAT "B"
// goes to biography and "YA" with CAT "FIC" to Young Adult Fiction.
bool passesAudience(Audience audience, const std::string& J) {
  switch (audience) {
    case Adult:
      // Adult is what remains after the two marked audiences, so an empty J counts as adult, and
      // so does a small "j", since the comparison is exact.
      return J != "J" && J != "YA";
    case JuvenileOrYoungAdult:
      return J == "J" || J == "YA";
    case Juvenile:
      return J == "J";
    case YoungAdult:
      return J == "YA";
    case AnyAudience:
      break;
  }
  // Reached for AnyAudience, whatever J holds. An enumerator added without a case of its own would
  // also arrive here and let any audience through.
  return true;
}

// CAT must be the record's code, not the first field of the line: in the Dewey file those are the
// same, in the author file the code comes second.
bool passesCode(const SectionTest& test, const std::string& CAT) {
  switch (test.codeRule) {
    case Is:
      // The whole text has to match, so "BE" and "BR" do not pass for "B" and picture books and
      // basic readers stay out of the biographies.
      return CAT == test.code;
    case FirstNotB:
      // The empty test comes first because front() on an empty string is undefined. An empty CAT
      // passes, and so does a small "b"; "B", "BE" and "BR" fail, which keeps them out of the
      // fiction sections.
      return CAT.empty() || CAT.front() != 'B';
    case AnyCode:
      break;
  }
  // AnyCode ends here. The Dewey rows rely on it, as the work file has already limited them to
  // codes that begin with a digit.
  return true;
}

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run and its
// length follows the number of rows.
std::span<const CategorySection> categorySections() {
  return sections;
}

// The argument must be a reference to an element of the table itself, as reached through
// categorySections. The pointer subtraction is undefined for a copy, so loop over the span by
// reference. For REFERENCE, the fourth row, the difference is 3 and the result 4.
int sectionNumber(const CategorySection& section) {
  return static_cast<int>(&section - sections) + 1;
}

// An empty R in the test is no wildcard: it matches only an empty R, so a large print book with R
// "LP" fails the main collection's rows. With R "", J "J" and CAT "BE", the picture book row
// passes, while Juvenile Fiction fails on the leading B and the biography row on the exact code.
bool passesTest(const SectionTest& test, const std::string& R, const std::string& J,
                const std::string& CAT) {
  return R == test.R && passesAudience(test.audience, J) && passesCode(test, CAT);
}

// Works for records from either file, because the read functions swap AU and CAT back after a
// Dewey line, leaving the code in CAT.
bool passesTest(const SectionTest& test, const AccessionRecord& record) {
  return passesTest(test, record.R, record.J, record.CAT);
}

}  // namespace shelfmark::stockroll
