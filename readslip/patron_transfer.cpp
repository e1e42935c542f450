// The transfer: the new patrons of the transfer diskette are appended to the master file on
// drive A:, the master is sorted through A:SORTED.DAT and copied into the current directory,
// and the program ends. The transfer diskette is only read.

#include "common/console/screen_table.h"
#include "common/records/sorted_copy.h"
#include "common/records/sorted_replacement.h"
#include "common/shell/command_shell.h"
#include "readslip/readslip.h"

namespace shelfmark::readslip {

namespace {

constexpr ScreenLine standByScreen[] = {
    {5, 25, "PRINTING COMPLETED"},
    {7, 20, "Please stand by for data transfer and sorting."},
};

constexpr const char* sortCommand = "SORT <A:PATRON.DAT >A:SORTED.DAT";
constexpr const char* copyCommand = "COPY A:PATRON.DAT";

constexpr int endingColumn = 25;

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

// The old master goes only once its sorted copy holds every line of it.
void sortMasterFile(Readslip& program) {
  RecordFiles& files = program.rt.files;
  program.rt.commandShell().run(sortCommand);
  if (!acceptSortedCopy(program.rt.console, files, masterFileName, sortedFileName)) return;
  replaceBySortedCopy(files, masterFileName, sortedFileName);
}

}  // namespace

void transferPatrons(Readslip& program) {
  Console& console = program.rt.console;
  program.rt.files.closeAll();
  showStandByScreen(console);
  appendNewPatrons(program);
  sortMasterFile(program);
  program.rt.commandShell().run(copyCommand);
  console.tab(endingColumn);
  console.printText("PROGRAM ENDING");
  console.endProgram();
}

}  // namespace shelfmark::readslip
