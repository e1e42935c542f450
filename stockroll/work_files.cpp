// The two work files: A:ACCESS.DEW (Dewey numbers, the code moved to the front) and A:ACCESS.AUT
// (letter codes, in the register's own field order), each built from the register and then put
// in order by the command interpreter's sort.

#include <array>
#include <cerrno>
#include <string>

#include "common/console/screen_table.h"
#include "common/files/record_file.h"
#include "common/run_failure.h"
#include "common/shell/command_lines.h"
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

using Field = std::string AccessionRecord::*;

// A:ACCESS.DEW's order, beside the register's (registerOrder: AU, CAT, third, R, J, ...): the
// code first, so that the sort orders the file by Dewey number. A:ACCESS.AUT keeps the
// register's own order, and the sort orders it by author.
constexpr AccessionFieldOrder deweyOrder = {
    &AccessionRecord::CAT, &AccessionRecord::AU, &AccessionRecord::third, &AccessionRecord::R,
    &AccessionRecord::J,   &AccessionRecord::T1, &AccessionRecord::T2,    &AccessionRecord::PUB,
    &AccessionRecord::DP,  &AccessionRecord::AQ, &AccessionRecord::PR,
};

const AccessionFieldOrder& fieldsIn(FieldOrder order) {
  return order == FieldOrder::Dewey ? deweyOrder : registerOrder;
}

constexpr std::size_t positionOf(const AccessionFieldOrder& order, Field field) {
  std::size_t i = 0;
  while (order[i] != field) ++i;
  return i;
}

// The register read from its beginning; each record that `belongs` is written in `order`.
template <class Belongs>
void extractFromRegister(Stockroll& program, const char* workFileName, Belongs belongs,
                         const AccessionFieldOrder& order) {
  RecordFiles& files = program.rt.files;
  files.openRecordFile("I", readChannel, registerFileName);
  files.openRecordFile("O", writeChannel, workFileName);
  while (!files.atEnd(readChannel)) {
    readAccessionRecord(program, FieldOrder::Register);
    if (belongs(firstCharacterCode(program.record.CAT))) {
      files.writeRecord(writeChannel, accessionRecordLine(program.record, order));
    }
  }
  files.closeAll();
}

// The sort's output takes the work file's place. Whether the sort worked is not looked at:
// a missing output makes the rename fail.
void sortWorkFile(Stockroll& program, const char* workFileName, const char* sortName) {
  program.rt.commandShell().run(sortCommandLine(workFileName, sortName));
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
  takeAccessionFields(program.fields, program.record, fieldsIn(order));
}

bool readAccessionRecordFor(Stockroll& program, FieldOrder order, const SectionTest& test) {
  program.rt.files.readFields(readChannel, elevenTexts, program.fields);
  const AccessionFieldOrder& fields = fieldsIn(order);
  const auto text = [&](Field field) -> const std::string& {
    return textOf(program.fields[positionOf(fields, field)]);
  };
  if (!passesTest(test, text(&AccessionRecord::R), text(&AccessionRecord::J),
                  text(&AccessionRecord::CAT))) {
    return false;
  }
  takeAccessionFields(program.fields, program.record, fields);
  return true;
}

void holdRegister(Stockroll& program, LockedFile& lock) {
  RecordFiles& files = program.rt.files;
  HostFile file;
  try {
    file = resolveFileName(files.drives(), registerFileName, files.fileSystem());
  } catch (const RunFailure&) {
    return;  // the first read fails as it always has, naming the register
  }
  if (!file.exists) return;
  if (lock.lock(file.path, LockKind::shared, files.lockWait(), files.lockClock()) != 0 &&
      errno == EAGAIN) {
    throw RunFailure(message::permissionDenied).aboutFile({registerFileName, file.path});
  }
}

void buildDeweyFile(Stockroll& program) {
  extractFromRegister(program, deweyFileName, isDeweyCode, deweyOrder);
}

void sortDeweyFile(Stockroll& program) {
  sortWorkFile(program, deweyFileName, deweySortName);
}

void buildAuthorFile(Stockroll& program) {
  drawScreen(program.rt.console, authorFileScreen);
  program.rt.console.show();  // on view through the extraction and the sort, as no key wait follows
  extractFromRegister(program, authorFileName, isLetterCode, registerOrder);
}

void sortAuthorFile(Stockroll& program) {
  sortWorkFile(program, authorFileName, authorSortName);
}

}  // namespace shelfmark::stockroll
