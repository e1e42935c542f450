// The transfer: the new patrons of the transfer diskette are appended to the master file on
// drive A:, the master is sorted through A:SORTED.DAT and copied into the current directory,
// and the program ends. The transfer diskette is only read.

#include <stdexcept>

#include "common/command_shell.h"
#include "common/host/drives.h"
#include "common/screen_table.h"
#include "readslip/readslip.h"

namespace shelfmark::readslip {

namespace {

const ScreenLine standByScreen[] = {
    {5, 25, "PRINTING COMPLETED"},
    {7, 20, "Please stand by for data transfer and sorting."},
};

constexpr const char* sortCommand = "SORT <A:PATRON.DAT >A:SORTED.DAT";
constexpr const char* renameCommand = "REN A:SORTED.DAT  A:PATRON.DAT";
constexpr const char* copyCommand = "COPY A:PATRON.DAT";

constexpr const char* unsortedMessage = "A:PATRON.DAT left unsorted: the sort did not complete.";
constexpr const char* continueMessage = "Hit any key to continue";
constexpr int endingColumn = 25;

CommandShell& shellOf(Readslip& program) {
  if (program.rt.shell == nullptr) {
    throw std::logic_error("READSLIP needs the command interpreter to sort and copy");
  }
  return *program.rt.shell;
}

// Row 8 stays blank: what the commands print begins on row 9.
void showStandByScreen(Console& console) {
  drawScreen(console, standByScreen);
  console.endLine();
}

// Both files are closed before the sort sees the master.
void appendNewPatrons(Readslip& program) {
  RecordFiles& files = program.rt.files;
  files.openRecordFile("A", masterChannel, masterFileName);
  files.openRecordFile("I", transferChannel, transferFileName);
  while (!files.atEnd(transferChannel)) {
    program.patron = readPatronRecord(files, transferChannel);
    writePatronRecord(files, masterChannel, program.patron);
  }
  files.closeAll();
}

bool sortedFileExists(RecordFiles& files) {
  return resolveFileName(files.drives(), sortedFileName, files.fileSystem()).exists;
}

// The sort did not write the whole master (its disk full, its filter failing): the master is
// kept as it is, and a part of it must not be left where a later rename could take it for all.
void keepMasterUnsorted(Readslip& program) {
  RecordFiles& files = program.rt.files;
  Console& console = program.rt.console;
  if (sortedFileExists(files)) files.deleteFile(sortedFileName);
  console.printText(unsortedMessage);
  console.endLine();
  console.printText(continueMessage);
  console.endLine();
  console.waitForKey();
}

// The old master goes only once its sorted copy holds every line of it.
void sortMasterFile(Readslip& program) {
  RecordFiles& files = program.rt.files;
  CommandShell& shell = shellOf(program);
  shell.run(sortCommand);
  if (!sortOutputComplete(files.drives(), masterFileName, sortedFileName, files.fileSystem())) {
    keepMasterUnsorted(program);
    return;
  }
  files.deleteFile(masterFileName);
  shell.run(renameCommand);
}

}  // namespace

void transferPatrons(Readslip& program) {
  Console& console = program.rt.console;
  program.rt.files.closeAll();
  showStandByScreen(console);
  appendNewPatrons(program);
  sortMasterFile(program);
  shellOf(program).run(copyCommand);
  console.tab(endingColumn);
  console.printText("PROGRAM ENDING");
  console.endProgram();
}

}  // namespace shelfmark::readslip
