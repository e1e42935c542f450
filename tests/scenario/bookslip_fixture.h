#pragma once
// A whole BOOKSLIP on a scripted terminal, a memory printer and temporary drive folders.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bookslip/bookslip.h"
#include "common/printer.h"
#include "common/record_file.h"
#include "common/runtime.h"
#include "common/scripted_terminal.h"

namespace shelfmark::bookslip::testing {

// Drive folders A, B and C under a fresh temporary folder, removed at the end.
class TemporaryDrives {
 public:
  TemporaryDrives() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shelfmark-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (const char* d : {"A", "B", "C"}) std::filesystem::create_directory(root_ / d);
  }
  ~TemporaryDrives() { std::filesystem::remove_all(root_); }
  TemporaryDrives(const TemporaryDrives&) = delete;
  TemporaryDrives& operator=(const TemporaryDrives&) = delete;

  DriveFolders folders() const {
    DriveFolders f;
    f.a.path = (root_ / "A").string();
    f.b.path = (root_ / "B").string();
    f.c.path = (root_ / "C").string();
    return f;
  }
  std::filesystem::path path(const char* drive, const char* name) const {
    return root_ / drive / name;
  }
  std::string read(const char* drive, const char* name) const {
    std::ifstream in(path(drive, name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void write(const char* drive, const char* name, const std::string& bytes) const {
    std::ofstream(path(drive, name), std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path root_;
};

struct BookslipRun {
  TemporaryDrives drives;
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterDevice printerDevice;
  Printer printer{printerDevice};
  RecordFiles files{drives.folders()};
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
