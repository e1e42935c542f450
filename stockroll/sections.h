#pragma once
// The fourteen category sections of the report, as one fixed table.

#include <span>

#include "common/console/screen_table.h"
#include "stockroll/stockroll.h"

namespace shelfmark::stockroll {

enum class WorkFile { Dewey, Author };

// The audience test on J.
enum class Audience {
  AnyAudience,
  Adult,                 // J neither "J" nor "YA": empty or any other text
  JuvenileOrYoungAdult,  // J is "J" or "YA"
  Juvenile,              // J is "J"
  YoungAdult,            // J is "YA"
};

// The code test on CAT.
enum class CodeRule {
  AnyCode,
  Is,         // CAT is exactly `code`
  FirstNotB,  // the first character of CAT is not a capital B
};

// A section's selection: whole field values compared exactly, capitals differing from small
// letters.
struct SectionTest {
  const char* R;  // the collection R must be exactly this ("" for the main collection)
  Audience audience = Audience::AnyAudience;
  CodeRule codeRule = CodeRule::AnyCode;
  const char* code = "";  // for CodeRule::Is
};

// One section of the report; the defaults are what most sections do.
struct CategorySection {
  WorkFile workFile;
  SectionTest test;
  const char* title;
  int titleColumn;
  const char* continuationTitle = nullptr;  // at the top of each further page; nullptr: none
  int continuationColumn = 0;
  bool pageEjectOnOverflow = true;     // false: the column header again on the same page
  bool publisherShortened = true;      // PUB cut to 20 characters
  const char* titleSeparator = " - ";  // between T1 and T2
  const char* countText;               // after the number of entries
  ScreenLine startMessage;
  ScreenLine finishMessage = {0, 0, nullptr};  // text nullptr: none
};

std::span<const CategorySection> categorySections();  // in the order of the run
int sectionNumber(const CategorySection& section);    // 1..14: its place in that order

bool passesTest(const SectionTest& test, const AccessionRecord& record);
// The same test on the three fields it looks at, before the record is taken from its fields.
bool passesTest(const SectionTest& test, const std::string& R, const std::string& J,
                const std::string& CAT);

}  // namespace shelfmark::stockroll
