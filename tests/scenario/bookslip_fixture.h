#pragma once
// A whole BOOKSLIP on a scripted terminal, a memory printer and temporary drive folders.

#include <string>

#include "bookslip/bookslip.h"
#include "common/files/file_system.h"
#include "common/files/record_file.h"
#include "common/print/printer.h"
#include "common/runtime/runtime.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"
#include "tests/real_disk.h"
#include "tests/scenario/temporary_drives.h"

namespace shelfmark::bookslip::testing {

using shelfmark::testing::TemporaryDrives;

// A test may put a file system of its own under the files.
struct BookslipRun {
  explicit BookslipRun(FileSystem& fileSystem = shelfmark::testing::realDisk()) : fs(fileSystem) {}

  FileSystem& fs;
  TemporaryDrives drives;
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterDevice printerDevice;
  Printer printer{printerDevice};
  RecordFiles files{drives.folders(), fs};
  Runtime rt{console, printer, files, nullptr, {}};
  Bookslip program{rt, {}};
  int status = -1;           // exit status once the program ended
  bool scriptEnded = false;  // the program waited for a key after the script's last one

  // Types the keys and runs the program until it ends or waits beyond the script.
  void run(std::string_view keys) {
    terminal.type(keys);
    try {
      status = runProgram(moduleName, rt, [this] { runBookslip(program); });
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    }
  }
  // The screen at the n-th key wait, counted from 0.
  const std::string& screenAtWait(std::size_t n) const { return terminal.waits.at(n); }
  const std::string& lastWait() const { return terminal.waits.back(); }
};

// A screen row as text: `column` - 1 blanks, then the text.
inline std::string at(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

}  // namespace shelfmark::bookslip::testing
