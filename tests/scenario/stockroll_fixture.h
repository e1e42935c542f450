#pragma once
// A whole STOCKROLL on a scripted terminal, a memory printer, temporary drive folders and a real
// command interpreter over them, with the register it reads laid on drive A:.

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "common/files/file_system.h"
#include "common/files/record_file.h"
#include "common/print/printer.h"
#include "common/run_failure.h"
#include "common/runtime/runtime.h"
#include "common/shell/command_shell.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"
#include "stockroll/sections.h"
#include "stockroll/stockroll.h"
#include "tests/real_disk.h"
#include "tests/scenario/temporary_drives.h"

namespace shelfmark::stockroll::testing {

using shelfmark::testing::fileBytes;
using shelfmark::testing::TemporaryDrives;
using shelfmark::testing::writeBytes;

// Keys that walk the run to its end: title screen, note, the two dates, the last key wait.
inline std::string walkKeys(const std::string& beginDate = "1/7/85",
                            const std::string& endDate = "30/6/86") {
  return "x"
         "x" +
         beginDate + "<enter>" + endDate + "<enter>" + "x";
}

// A printer that takes bytes up to a limit and then fails as a printer gone off line does.
struct LimitedPrinterDevice : MemoryPrinterDevice {
  std::size_t limit = std::numeric_limits<std::size_t>::max();  // bytes taken before failing
  void send(std::string_view b) override {
    if (bytes.size() + b.size() > limit) throw RunFailure(message::deviceTimeout);
    MemoryPrinterDevice::send(b);
  }
};

// A test may put a file system of its own under the files and the interpreter alike.
struct StockrollRun {
  explicit StockrollRun(FileSystem& fileSystem = shelfmark::testing::realDisk()) : fs(fileSystem) {}

  FileSystem& fs;
  TemporaryDrives drives;
  ScriptedTerminal terminal;
  Console console{terminal};
  LimitedPrinterDevice printerDevice;
  // Before each printed line, as the real program's printer does: the screen then on view.
  Printer printer{printerDevice, [this] { noteScreenWhilePrinting(); }};
  RecordFiles files{drives.folders(), fs};
  CommandShell shell{console, drives.folders(), fs, drives.sortOptions()};
  Runtime rt{console, printer, files, &shell, {}};
  Stockroll program{rt};
  int status = -1;           // exit status once the program ended
  bool scriptEnded = false;  // the program waited for a key after the script's last one
  std::vector<std::string> screensWhilePrinting;  // each screen seen while printing, once

  void noteScreenWhilePrinting() {
    const std::string screen = console.screen().text();
    if (screensWhilePrinting.empty() || screensWhilePrinting.back() != screen) {
      screensWhilePrinting.push_back(screen);
    }
  }

  void layRegister(const std::string& bytes) { writeBytes(drives.onA("ACCESS.DAT"), bytes); }
  std::string onA(const char* name) const { return fileBytes(drives.onA(name)); }

  // Types the keys and runs the program until it ends or waits beyond the script.
  void run(const std::string& keys = walkKeys()) {
    terminal.type(keys);
    try {
      status = runProgram(moduleName, rt, [this] { runStockroll(program); });
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    }
  }
  const std::string& screenAtWait(std::size_t n) const { return terminal.waits.at(n); }
  const std::string& printed() const { return printerDevice.bytes; }
};

// One register line: the eleven fields quoted, in the register's order, CR LF.
struct Item {
  std::string AU = "", CAT = "", R = "", J = "", T1 = "", T2 = "";
  std::string PUB = "Pub", DP = "1985", AQ = "G-9/85", PR = "9.95";
};
inline std::string registerLine(const Item& i) {
  const std::string fields[] = {i.AU, i.CAT, "", i.R, i.J, i.T1, i.T2, i.PUB, i.DP, i.AQ, i.PR};
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "\"" : ",\"") + field + "\"";
  return line + "\r\n";
}
inline std::string registerOf(std::initializer_list<Item> items) {
  std::string bytes;
  for (const Item& item : items) bytes += registerLine(item);
  return bytes;
}

// A screen row as text: `column` - 1 blanks, then the text.
inline std::string at(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

// A cleared screen with one text at its row and column.
inline std::string screenWith(int row, int column, const std::string& text) {
  return std::string(row - 1, '\n') + at(column, text) + "\n";
}

}  // namespace shelfmark::stockroll::testing
