// The category question in its two forms.

#include "bookslip/category.h"

#include <string>

#include "bookslip/entry.h"
#include "bookslip/questions.h"
#include "common/console/screen_table.h"

namespace shelfmark::bookslip {

namespace {

// Below the code table, first shown on rows 15 to 17.
constexpr SpacedLine categoryRequest[] = {
    {15, 12, "Enter the category (1 - 3 CAPITAL letters) or,"},
    {16, 8, "if this is non-fiction, enter the Dewey code number or,"},
    {17, 18, "if the book is biography, enter 'B'."},
};
// Above the code table: on rows 3 to 5, or two rows lower below the "OOPS!" lines.
constexpr SpacedLine categoryCorrection[] = {
    {3, 10, "If this is non-fiction, enter the Dewey code number or, if"},
    {4, 22, "the book is biography, enter 'B'."},
    {5, 12, "Otherwise,enter the letter code  (F, M, SF, W, BE, etc.)."},
};

struct CategoryCode {
  const char* name;  // at column 22
  const char* code;  // at column 38
};
constexpr CategoryCode categoryCodes[] = {
    {"Fiction", "= F"},   {"Mystery", "= M"},       {"Science Fiction", "= SF"}, {"Western", "= W"},
    {"Biography", "= B"}, {"Picture Book", "= BE"}, {"Basic Reader", "= BR"},
};

void showCodeTable(Console& console) {
  for (const CategoryCode& entry : categoryCodes) {
    console.tab(22);
    console.printText(entry.name);
    console.tab(38);
    console.printText(entry.code);
    console.endLine();
  }
}

// The bell and the "OOPS!" lines on a cleared screen; the category is then shown below them.
void showWrongCategory(Console& console) {
  static constexpr ScreenLine oops[] = {
      {3, 20, "OOPS!  That's a wrong choice!"},
      {4, 12, "Enter one of the below letter codes or the Dewey No."},
  };
  console.bell();
  console.endLine();
  drawScreen(console, oops);
}

// The category block, shown first under its heading and again under the "OOPS!" lines.
void showCategoryBlock(Console& console) {
  showCodeTable(console);
  console.endLine();
  drawBelow(console, categoryRequest);
}

void askCategoryOnEntry(Bookslip& program) {
  static constexpr ScreenLine heading[] = {{5, 24, "CATEGORY CODES"}};
  Console& console = program.rt.console;
  drawScreen(console, heading);
  console.endLine();
  for (;;) {
    showCategoryBlock(console);
    program.book.CAT = normaliseCategory(console.askText());
    if (program.book.CAT == "B") {
      ask(program, &BookRecord::BS, Form::entry);
      return;
    }
    if (!isRefusedCategory(program.book.CAT)) return;
    showWrongCategory(console);
  }
}

// Item 9's correction on the line after the category's answer: without its empty line.
void correctBiographySubjectAtOnce(Bookslip& program) {
  Question atOnce = questionFor(&BookRecord::BS).correction;
  atOnce.gap = Gap::none;
  program.book.BS = askQuestion(program.rt.console, atOnce);
}

void correctCategory(Bookslip& program) {
  Console& console = program.rt.console;
  drawScreenFrom(console, categoryCorrection[0].row, categoryCorrection);
  for (;;) {
    console.endLine();
    showCodeTable(console);
    const std::string answer = console.askText();
    if (!isRefusedCategory(answer)) {
      program.book.CAT = normaliseCategory(answer);
      break;
    }
    showWrongCategory(console);
    drawBelow(console, categoryCorrection);
  }
  if (program.book.CAT == "B") correctBiographySubjectAtOnce(program);
}

}  // namespace

void askCategory(Bookslip& program, Form form) {
  if (form == Form::entry) {
    askCategoryOnEntry(program);
  } else {
    correctCategory(program);
  }
}

}  // namespace shelfmark::bookslip
