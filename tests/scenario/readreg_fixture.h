#pragma once
// A whole READREG on a scripted terminal, a memory printer, temporary drive folders and the real
// command interpreter over them. PATRON.DAT is on the current drive: the folder of drive C:.
// File calls go through a seam that can fill the disk or cut the sort's output short.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/files/record_file.h"
#include "common/host/host_file_system.h"
#include "common/print/printer.h"
#include "common/runtime/runtime.h"
#include "common/shell/command_shell.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"
#include "readreg/patron_entry.h"
#include "readreg/readreg.h"
#include "tests/scenario/placed_screen.h"
#include "tests/scenario/temporary_drives.h"
#include "tests/scenario/typing.h"

namespace shelfmark::readreg::testing {

using shelfmark::testing::fileBytes;
using shelfmark::testing::TemporaryDrives;
using shelfmark::testing::writeBytes;

// The host's file system, with the two faults a sort can meet on a real disk.
class SortFaults : public HostFileSystem {
 public:
  bool diskFull = false;                 // every write fails with ENOSPC
  std::optional<off_t> cutSortedFileTo;  // the next NEWDAT.DAT, once in place, is cut to this

  std::int64_t write(int fd, const void* buffer, std::size_t count) override {
    if (!diskFull) return HostFileSystem::write(fd, buffer, count);
    errno = ENOSPC;
    return -1;
  }
  int rename(const char* from, const char* to) override {
    const int result = HostFileSystem::rename(from, to);
    if (result == 0 && cutSortedFileTo && std::string_view(to).ends_with("/NEWDAT.DAT")) {
      if (::truncate(to, *cutSortedFileTo) != 0) return -1;
      cutSortedFileTo.reset();  // once: a later sort completes
    }
    return result;
  }
};

using shelfmark::testing::Typing;

// What the librarian types for one patron, and the review answers ending with y.
struct TypedPatron {
  std::string firstName = "Jo A.";
  std::string lastName = "Smith";
  std::string cardNumber = "1234";
  std::string expirationDate = "03/91";
  std::string address = "Box 12";
  std::string place = "Crossroads, ID, 96691";
  std::string phone = "555-1234";
  std::vector<std::string> review = {"y"};
};

inline void typePatron(Typing& typing, const TypedPatron& p) {
  for (const std::string* answer : {&p.firstName, &p.lastName, &p.cardNumber, &p.expirationDate,
                                    &p.address, &p.place, &p.phone})
    typing.answer(*answer);
  for (const std::string& answer : p.review) typing.answer(answer);
}

// One patron's questions, review and append: the entry job without its menu and its question
// for another patron.
inline void enterOnePatron(Readreg& program) {
  askPatron(program);
  reviewPatron(program);
  appendPatronRecord(program);
}

using shelfmark::testing::At;
using shelfmark::testing::screenOf;

// The rows of a screen text, counted from 1; rows past its end are empty.
inline std::string rowOf(const std::string& screenText, int row) {
  std::istringstream lines(screenText);
  std::string line;
  for (int r = 1; std::getline(lines, line); ++r) {
    if (r == row) return line;
  }
  return "";
}

// The menu as it stands when it waits for the choice.
inline const std::vector<At> menuAt = {
    {5, 15, "PATRON, a program for library patron data."},
    {8, 33, "Shelfmark " SHELFMARK_VERSION},
    {11, 33, "MENU"},
    {13, 20, "1.    Enter new patron data."},
    {14, 20, "2.    Print patron list."},
    {15, 20, "3.    End."},
    {17, 23, "Enter a number for choice."},
    {18, 1, "?"},
};

// The review of the default TypedPatron as it waits for the answer.
inline const std::vector<At> reviewAt = {
    {5, 10, "1.  First name      : Jo A."},
    {6, 10, "2.  Last name       : Smith"},
    {7, 10, "3.  Card Number     : 1234"},
    {8, 10, "4.  Expiration date : 03/91"},
    {9, 10, "5.  Address or Box# : Box 12"},
    {10, 10, "6.  City, state, zip: Crossroads, ID  96691"},
    {11, 10, "7.  Phone number    : 555-1234"},
    {13, 12, "Are these entries correct? (Y/N)"},
    {14, 1, "?"},
};

// The files and the interpreter run on `fs`, or on another file system a test names.
struct ReadregRun {
  explicit ReadregRun(FileSystem* other = nullptr) : used(other ? *other : fs) {}

  TemporaryDrives drives;
  SortFaults fs;
  FileSystem& used;
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterDevice printerDevice;
  Printer printer{printerDevice};
  RecordFiles files{drives.folders(), used};
  CommandShell shell{console, drives.folders(), used, drives.sortOptions()};
  Runtime rt{console, printer, files, &shell, {}};
  Readreg program{rt, {}};
  Typing typing;
  int status = -1;           // exit status once the program ended
  bool scriptEnded = false;  // the program waited for a key after the script's last one
  std::string failure;       // the failure report's message, if any

  // Types everything answered so far and runs the program from its menu until it ends or
  // waits beyond the script.
  void run() {
    terminal.type(typing.script());
    try {
      status = runProgram(
          moduleName, rt, [this] { runReadreg(program); }, &failure);
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    }
  }
  // Runs one job on its own (no menu) with what was typed; true when it came back.
  template <typename Job>
  bool runJob(Job job) {
    terminal.type(typing.script());
    try {
      job(program);
      return true;
    } catch (const ScriptEnded&) {
      scriptEnded = true;
      return false;
    }
  }
  // The screen when the program waited for the first key of an answer.
  const std::string& screenAt(std::size_t answer) const {
    return terminal.waits.at(typing.start(answer));
  }
  const std::string& lastScreen() const { return terminal.waits.back(); }

  std::filesystem::path onC(std::string_view name) const {
    return std::filesystem::path(drives.folders().c.path) / name;
  }
  std::string patronFile() const { return fileBytes(onC("PATRON.DAT")); }
  bool sortedFileExists() const { return std::filesystem::exists(onC("NEWDAT.DAT")); }
  const std::string& printed() const { return printerDevice.bytes; }
};

class ReadregTest : public ::testing::Test, public ReadregRun {};

// One PATRON.DAT line with the zip code as the file writes it.
inline std::string patronLine(const std::vector<std::string>& texts, const std::string& zip,
                              const std::string& phone) {
  std::string line;
  for (const std::string& text : texts) line += "\"" + text + "\",";
  return line + zip + ",\"" + phone + "\"\r\n";
}

// The line of a TypedPatron with its default answers but the names given.
inline std::string plainLine(const std::string& lastName, const std::string& firstName) {
  return patronLine({lastName, firstName, "1234", "03/91", "Box 12", "Crossroads", "ID"}, "96691",
                    "555-1234");
}

}  // namespace shelfmark::readreg::testing
