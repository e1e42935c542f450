// The two work files: A:ACCESS.DEW (Dewey numbers, the code moved to the front) and A:ACCESS.AUT
// (letter codes, in the register's own field order), each built from the register and then put
// in order by the command interpreter's sort.

#include <array>
#include <utility>
#include <vector>

#include "common/console/screen_table.h"
#include "common/files/record_file.h"
#include "common/run_failure.h"
#include "common/shell/command_shell.h"
#include "stockroll/sections.h"
#include "stockroll/stockroll.h"

namespace shelfmark::stockroll {
namespace {

constexpr std::array<ItemKind, accessionFieldCount> elevenTexts{
    ItemKind::Text, ItemKind::Text, ItemKind::Text, ItemKind::Text, ItemKind::Text, ItemKind::Text,
    ItemKind::Text, ItemKind::Text, ItemKind::Text, ItemKind::Text, ItemKind::Text,
};

// The codes that begin with a digit go to the Dewey file; those from "A" upwards, small letters
// and the characters beyond them included, to the author file. The rest go to neither.
constexpr int firstDigitCode = 48;
constexpr int lastDigitCode = 57;
constexpr int firstLetterCode = 65;

bool isDeweyCode(int code) {
  return code >= firstDigitCode && code <= lastDigitCode;
}
bool isLetterCode(int code) {
  return code >= firstLetterCode;
}

constexpr ScreenLine authorFileScreen[] = {
    {5, 14, "Now sorting the file, A:ACCESS.DAT, alphabetically"},
    {6, 14, "by author to create the ASCII file, A:ACCESS.AUT."},
};

// The code first, so that the sort orders the file by Dewey number.
void writeDeweyRecord(Stockroll& program) {
  std::vector<Value> items = accessionRecordLine(program.record);
  std::swap(items[0], items[1]);
  program.rt.files.writeRecord(writeChannel, items);
}

// The register's own order: the sort orders the file by author.
void writeAuthorRecord(Stockroll& program) {
  program.rt.files.writeRecord(writeChannel, accessionRecordLine(program.record));
}

// The register read from its beginning; each record that `belongs` is written by `write`.
template <class Belongs, class Write>
void extractFromRegister(Stockroll& program, const char* workFileName, Belongs belongs,
                         Write write) {
  RecordFiles& files = program.rt.files;
  files.openRecordFile("I", readChannel, registerFileName);
  files.openRecordFile("O", writeChannel, workFileName);
  while (!files.atEnd(readChannel)) {
    readAccessionRecord(program, FieldOrder::Register);
    if (belongs(firstCharacterCode(program.record.CAT))) write(program);
  }
  files.closeAll();
}

// The sort's output takes the work file's place. Whether the sort worked is not looked at:
// a missing output makes the rename fail.
void sortWorkFile(Stockroll& program, const char* command, const char* workFileName,
                  const char* sortName) {
  program.rt.commandShell().run(command);
  program.rt.files.deleteFile(workFileName);
  program.rt.files.renameFile(sortName, workFileName);
}

}  // namespace

int firstCharacterCode(const std::string& text) {
  if (text.empty()) throw RunFailure(message::illegalFunctionCall);
  return static_cast<unsigned char>(text.front());
}

void readAccessionRecord(Stockroll& program, FieldOrder order) {
  program.rt.files.readFields(readChannel, elevenTexts, program.fields);
  takeAccessionFields(program.fields, program.record);
  if (order == FieldOrder::Dewey) std::swap(program.record.AU, program.record.CAT);
}

bool readAccessionRecordFor(Stockroll& program, FieldOrder order, const SectionTest& test) {
  program.rt.files.readFields(readChannel, elevenTexts, program.fields);
  const std::vector<Value>& fields = program.fields;
  constexpr std::size_t R = 3, J = 4;  // in both orders; AU and CAT change places
  const std::size_t CAT = order == FieldOrder::Dewey ? 0 : 1;
  if (!passesTest(test, textOf(fields[R]), textOf(fields[J]), textOf(fields[CAT]))) return false;
  takeAccessionFields(program.fields, program.record);
  if (order == FieldOrder::Dewey) std::swap(program.record.AU, program.record.CAT);
  return true;
}

void buildDeweyFile(Stockroll& program) {
  extractFromRegister(program, deweyFileName, isDeweyCode, writeDeweyRecord);
}

void sortDeweyFile(Stockroll& program) {
  sortWorkFile(program, "SORT <A:ACCESS.DEW >A:SORTED.DEW", deweyFileName, deweySortName);
}

void buildAuthorFile(Stockroll& program) {
  drawScreen(program.rt.console, authorFileScreen);
  program.rt.console.show();  // on view through the extraction and the sort, as no key wait follows
  extractFromRegister(program, authorFileName, isLetterCode, writeAuthorRecord);
}

void sortAuthorFile(Stockroll& program) {
  sortWorkFile(program, "SORT <A:ACCESS.AUT >A:SORTED.AUT", authorFileName, authorSortName);
}

}  // namespace shelfmark::stockroll
