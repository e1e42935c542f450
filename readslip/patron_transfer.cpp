// The transfer: the new patrons of the transfer diskette are appended to the master file on
// drive A:, the master is sorted through A:SORTED.DAT and copied into the current directory,
// and the program ends. The transfer diskette is only read.

#include "common/console/screen_table.h"
#include "common/records/sorted_replacement.h"
#include "common/shell/command_lines.h"
#include "common/shell/command_shell.h"
#include "readslip/readslip.h"

namespace shelfmark::readslip {

namespace {

constexpr ScreenLine standByScreen[] = {
    {5, 25, "PRINTING COMPLETED"},
    {7, 20, "Please stand by for data transfer and sorting."},
};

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

}  // namespace

void transferPatrons(Readslip& program) {
  Console& console = program.rt.console;
  program.rt.files.closeAll();
  showStandByScreen(console);
  appendNewPatrons(program);
  // The old master goes only once its sorted copy holds every line of it.
  sortAndReplace(program.rt, masterFileName, sortedFileName);
  program.rt.commandShell().run(copyCommandLine(masterFileName));
  console.tab(endingColumn);
  console.printText("PROGRAM ENDING");
  console.endProgram();
}

}  // namespace shelfmark::readslip
