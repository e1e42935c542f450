#pragma once
// A whole READSLIP on a scripted terminal and a memory printer, over temporary drive folders
// A:, B: and C: (C: standing for the working directory), with the real command interpreter.
// A test may put a file system of its own under the files and the interpreter alike.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/files/record_file.h"
#include "common/print/printer.h"
#include "common/runtime/runtime.h"
#include "common/shell/command_shell.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"
#include "readslip/readslip.h"
#include "tests/real_disk.h"
#include "tests/scenario/temporary_drives.h"

namespace shelfmark::readslip::testing {

using shelfmark::testing::fileBytes;
using shelfmark::testing::TemporaryDrives;
using shelfmark::testing::writeBytes;

struct ReadslipRun {
  explicit ReadslipRun(FileSystem& fileSystem = shelfmark::testing::realDisk()) : fs(fileSystem) {}

  FileSystem& fs;
  TemporaryDrives drives;
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterDevice printerDevice;
  Printer printer{printerDevice};
  RecordFiles files{drives.folders(), fs};
  CommandShell shell{console, drives.folders(), fs, drives.sortOptions()};
  Runtime rt{console, printer, files, &shell, {}};
  Readslip program{rt, {}};
  int status = -1;           // exit status once the program ended
  bool scriptEnded = false;  // the program waited for a key after the script's last one
  std::string message;       // the failure report's line, after a failure

  // Types the keys and runs the program until it ends or waits beyond the script.
  void run(std::string_view keys) {
    terminal.type(keys);
    try {
      status = runProgram(
          moduleName, rt, [this] { runReadslip(program); }, &message);
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    }
  }

  // A file of a drive ('A', 'B' or 'C') on the host.
  std::filesystem::path on(char drive, std::string_view name) const {
    const DriveFolders folders = drives.folders();
    return std::filesystem::path(folders.of(drive).path) / name;
  }
  std::string bytesOn(char drive, std::string_view name) const {
    return fileBytes(on(drive, name));
  }
  void write(char drive, std::string_view name, const std::string& bytes) const {
    writeBytes(on(drive, name), bytes);
  }
  bool existsOn(char drive, std::string_view name) const {
    return std::filesystem::exists(on(drive, name));
  }

  const std::string& printed() const { return printerDevice.bytes; }
  const std::string& screenAtWait(std::size_t n) const { return terminal.waits.at(n); }
  std::string screenNow() const { return console.screen().text(); }
};

// The start screen's key, then "N" at the alignment question: one test card, then the cards.
inline constexpr const char* oneTestCard = "xn<enter>";

// A screen row as text: `column` - 1 blanks, then the text.
inline std::string at(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

// One patron-file record line, the fields in file order, the zip code as written.
inline std::string patronLine(std::string_view last, std::string_view first, std::string_view card,
                              std::string_view expires, std::string_view address,
                              std::string_view city, std::string_view state, std::string_view zip,
                              std::string_view phone) {
  std::string line;
  for (std::string_view text : {last, first, card, expires, address, city, state}) {
    line += '"';
    line += text;
    line += "\",";
  }
  line += zip;
  line += ",\"";
  line += phone;
  return line + "\"\r\n";
}

}  // namespace shelfmark::readslip::testing
