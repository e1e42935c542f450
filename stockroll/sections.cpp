// The section table: what each section lists, from which work file, under which headings.

#include "stockroll/sections.h"

namespace shelfmark::stockroll {
namespace {

using enum WorkFile;
using enum Audience;
using enum CodeRule;

constexpr const char* dash = " - ";  // between the two title lines of a book
constexpr ScreenLine noMessage{0, 0, nullptr};

// clang-format off
const CategorySection sections[] = {
    {1, Author, {"", Adult, Is, "B"},
     "ADULT BIOGRAPHY", 30, "ADULT BIOGRAPHY cont'd.", 30, true, true, dash,
     " Adult Biographies listed.",
     {10, 20, "Now printing Adult Biography accession data."},
     {10, 20, "Finished with Adult Biography."}},
    {2, Author, {"", JuvenileOrYoungAdult, Is, "B"},
     "JUVENILE AND YOUNG ADULT BIOGRAPHY", 12, "JUVENILE AND YOUNG ADULT BIOGRAPHY cont'd.", 12,
     true, true, dash,
     "Juvenile and Young Adult Biographies listed.",
     {10, 8, "Now printing Juvenile and Young Adult Biography accession sheet."},
     {10, 8, "Finished with Juvenile and Young Adult Biography."}},
    // The regional shelf keeps whole publishers' names, and its overflow goes on without an
    // eject or a continuation title: only the column header again.
    {3, Dewey, {"NW", AnyAudience, AnyCode, ""},
     "REGIONAL (NORTHWEST) NON-FICTION", 20, nullptr, 0, false, false, dash,
     " Regional (NorthWest) Non-Fiction books listed.",
     {5, 15, "Now printing Regional (NorthWest) Non-Fiction"},
     {5, 12, "Finished with Regional (NorthWest) Non-Fiction data."}},
    {4, Dewey, {"R", AnyAudience, AnyCode, ""},
     "REFERENCE", 35, "REFERENCE cont'd.", 35, true, true, dash,
     " Reference books listed.",
     {5, 15, "Now printing Reference accession sheet."},
     {10, 20, "Finished with Reference data."}},
    {5, Dewey, {"", Adult, AnyCode, ""},
     "ADULT NON-FICTION", 30, "ADULT NON-FICTION cont'd.", 35, true, true, dash,
     " Adult Non-fiction Books listed.",
     {3, 20, "Now Printing Adult Non-fiction listing."},
     {5, 15, "Finished with Adult Non-fiction data."}},
    {6, Author, {"", Adult, FirstNotB, ""},
     "ADULT FICTION", 32, "ADULT FICTION cont'd.", 32, true, true, dash,
     " Adult Fiction books listed.",
     {3, 15, "Now printing Adult Fiction accession data."},
     {10, 20, "Finished with Adult Fiction data."}},
    {7, Author, {"NW", AnyAudience, FirstNotB, ""},
     "NORTHWEST REGIONAL FICTION", 25, "NORTHWEST REGIONAL FICTION cont'd.", 25, true, true, dash,
     " Northwest Regional Fiction books listed.",
     {3, 10, "Now printing Northwest Regional Fiction accession data."},
     {10, 15, "Finished with Northwest Regional Fiction data."}},
    {8, Author, {"LP", AnyAudience, AnyCode, ""},
     "LARGE PRINT BOOKS", 30, "LARGE PRINT BOOKS cont'd.", 30, true, true, dash,
     " Large Print books listed.",
     {3, 15, "Now printing Large Print accession data."},
     {10, 20, "Finished with Large Print accession data."}},
    {9, Dewey, {"", Juvenile, AnyCode, ""},
     "JUVENILE NON-FICTION", 30, "JUVENILE NON-FICTION cont'd.", 25, true, true, dash,
     " Juvenile Non-fiction books listed.",
     {3, 12, "Now printing Juvenile Non-fiction accession data."},
     {10, 15, "Finished with Juvenile Non-fiction data."}},
    {10, Author, {"", YoungAdult, FirstNotB, ""},
     "YOUNG ADULT FICTION", 30, "YOUNG ADULT FICTION cont'd.", 25, true, true, dash,
     " Young Adult Fiction books listed.",
     {10, 12, "Now printing Young Adult Fiction Accession data."},
     {10, 15, "Finished with Young Adult fiction."}},
    {11, Author, {"", Juvenile, FirstNotB, ""},
     "JUVENILE FICTION", 32, "JUVENILE FICTION cont'd.", 27, true, true, dash,
     " Juvenile Fiction books listed.",
     {3, 15, "Now printing Juvenile Fiction accession data."},
     {3, 15, "Finished with Juvenile Fiction data."}},
    {12, Author, {"", Juvenile, Is, "BE"},
     "JUVENILE PICTURE BOOKS", 30, "JUVENILE PICTURE BOOKS cont'd.", 25, true, true, dash,
     " Juvenile Picture Books listed.",
     {3, 12, "Now printing Juvenile Picture Books accession data."},
     {5, 15, "Finished with Juvenile Picture Book data."}},
    {13, Author, {"", Juvenile, Is, "BR"},
     "JUVENILE BASIC READER", 30, "JUVENILE BASIC READER cont'd.", 25, true, true, dash,
     " Juvenile Basic Readers listed.",
     {3, 12, "Now printing Juvenile Basic Reader accession data"},
     {5, 12, "Finished with Juvenile Basic Reader accession data."}},
    // A cassette's two title lines are joined by a bare hyphen.
    {14, Author, {"V", AnyAudience, AnyCode, ""},
     "VHS CASSETTES", 30, "VHS CASSETTES cont'd.", 30, true, true, "-",
     "VHS cassettes listed.",
     {10, 25, "Now printing VHS cassette accession data."},
     noMessage},
};
// clang-format on

bool passesAudience(Audience audience, const std::string& J) {
  switch (audience) {
    case Adult:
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
  return true;
}

bool passesCode(const SectionTest& test, const std::string& CAT) {
  switch (test.codeRule) {
    case Is:
      return CAT == test.code;
    case FirstNotB:
      return CAT.empty() || CAT.front() != 'B';
    case AnyCode:
      break;
  }
  return true;
}

}  // namespace

std::span<const CategorySection> categorySections() {
  return sections;
}

bool passesTest(const SectionTest& test, const std::string& R, const std::string& J,
                const std::string& CAT) {
  return R == test.R && passesAudience(test.audience, J) && passesCode(test, CAT);
}

bool passesTest(const SectionTest& test, const AccessionRecord& record) {
  return passesTest(test, record.R, record.J, record.CAT);
}

}  // namespace shelfmark::stockroll
