#pragma once
// The services a program runs on, wired once for every test as a program's main wires them for
// the user: a scripted terminal and its console, a memory printer, record files on temporary
// drive folders over a file system the test can make go wrong, the command interpreter for the
// programs that sort, the Runtime over them; and the end of a run, its status, its failure
// message and the screens it waited at.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"
#include "common/files/record_file.h"
#include "common/print/printer.h"
#include "common/runtime/runtime.h"
#include "common/screen/screen.h"
#include "common/shell/command_shell.h"
#include "common/testing/memory_printer.h"
#include "common/testing/scripted_terminal.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temporary_drives.h"
#include "tests/support/typing.h"

namespace shelfmark::testing {

// A memory printer that takes bytes up to a limit and then fails as a printer gone off line.
struct LimitedPrinterDevice : MemoryPrinterDevice {
  std::size_t limit = std::numeric_limits<std::size_t>::max();  // bytes taken before failing
  void send(std::string_view bytes) override;
};

// How a run prints, where a test wants other than the run's own memory printer.
struct Printing {
  PrinterDevice* device = nullptr;  // the run's printerDevice when none
  std::size_t gatherBytes = 0;      // the printer's pieces (see Printer); 0: each operation
};

class RunServices {
 public:
  // `withShell`: the command interpreter, on one thread (TemporaryDrives::sortOptions).
  RunServices(FileSystem& below, bool withShell, Printing printing = {});
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  TemporaryDrives drives;
  FaultyFileSystem disk;  // over the file system given; it goes wrong when a test says so
  ScriptedTerminal terminal;
  Console console{terminal};
  LimitedPrinterDevice printerDevice;
  // More to do before each printed line: the watch a program's main puts there, say.
  std::function<void()> lineStep;
  // The screen on view before each printed line, once for each change.
  std::vector<std::string> screensWhilePrinting;
  Printer printer;
  RecordFiles files{drives.folders(), disk};
  std::optional<CommandShell> shell;
  Runtime rt{console, printer, files, nullptr, {}};
  Typing typing;  // the answers a test types, for screenAt

  int status = -1;           // the exit status once the program ended
  bool scriptEnded = false;  // the program waited for a key after the script's last one
  std::string failure;       // the failure report's message, after a failure

  // Runs `program` under the runner, which ends it every way a program ends, until it ends or
  // waits for a key beyond the script: the exit status, -1 for a program still waiting.
  int runAs(const std::string& moduleName, const std::function<void()>& program);
  // Runs a part of a program on its own: true when it came back, false when it waited for a
  // key beyond the script.
  bool runPart(const std::function<void()>& part);
  // Types every answer given to `typing` so far.
  void typeAnswers() { terminal.type(typing.script()); }

  // The screen at the n-th key wait, counted from 0.
  const std::string& screenAtWait(std::size_t n) const { return terminal.waits.at(n); }
  // The screen when the program waited for the first key of an answer given to `typing`.
  const std::string& screenAt(std::size_t answer) const {
    return screenAtWait(typing.start(answer));
  }
  const std::string& lastWait() const { return terminal.waits.back(); }
  std::string screenNow() const { return console.screen().text(); }
  const std::string& printed() const { return printerDevice.bytes; }

  // A file of a drive ('A', 'B' or 'C') on the host.
  std::filesystem::path on(char drive, std::string_view name) const {
    return drives.on(drive, name);
  }
  std::string bytesOn(char drive, std::string_view name) const;
  void write(char drive, std::string_view name, std::string_view bytes) const;
  bool existsOn(char drive, std::string_view name) const;

 private:
  void noteScreenWhilePrinting();
  std::optional<Screen> lastScreenWhilePrinting_;
};

}  // namespace shelfmark::testing
