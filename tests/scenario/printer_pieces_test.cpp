// The printer as the programs have it on the real terminal: bytes gathered into pieces of
// 64 KiB, the break watch before a printed line every few milliseconds. Whatever the program
// printed before a key wait, a break or a failure is on the device when the user sees it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/host/file_printer_device.h"
#include "common/host/program_main.h"
#include "common/runtime/printing_watch.h"
#include "readslip/readslip.h"
#include "tests/real_disk.h"
#include "tests/support/readreg_run.h"
#include "tests/support/run_services.h"
#include "tests/support/stockroll_run.h"

namespace shelfmark::testing {
namespace {

using namespace std::chrono_literals;

// The clock of the watches: it stands still until the test moves it, so that what the watches
// see does not hang on the speed of the machine.
struct StepClock {
  LineWatchPace::Clock::time_point now{};
  std::function<LineWatchPace::Clock::time_point()> reader() {
    return [this] { return now; };
  }
};

// One program with its files and keys.
struct ProgramCase {
  const char* name;
  std::function<void(const DriveFolders&)> lay;
  std::string keys;
  std::function<void(Runtime&)> run;
};

struct Outcome {
  int status = -1;
  std::string message;
  std::string screen;  // the screen as the run left it
  std::vector<std::string> printedAtWaits;
  std::string printed;
};

// How a run is wired, as the programs' main wires it: `gatherBytes` 0 is the printer handing
// over every operation at once, the reference for what must be on the device when.
struct Wiring {
  std::size_t gatherBytes = 0;
  StepClock* lineClock = nullptr;  // the line watch's; one that stands still when none
  // Given the run and the terminal watch before the run: to type on its terminal from the
  // device, or to watch a stalled device with the watch.
  std::function<void(RunServices&, const TerminalWatch&)> prepare = {};
};

// The whole program on fresh drives.
Outcome runWhole(const ProgramCase& c, PrinterDevice& device,
                 std::function<std::string()> printedNow, const Wiring& wiring) {
  RunServices run(realDisk(), true, {&device, wiring.gatherBytes});
  c.lay(run.drives.folders());
  Outcome outcome;
  run.terminal.onWait = [&](std::size_t) { outcome.printedAtWaits.push_back(printedNow()); };
  run.terminal.type(c.keys);
  const TerminalWatch watch(run.console);
  StepClock stillClock;
  StepClock& lineClock = wiring.lineClock ? *wiring.lineClock : stillClock;
  run.lineStep = printedLineWatch(watch, {.now = lineClock.reader()});
  if (wiring.prepare) wiring.prepare(run, watch);
  outcome.status = run.runAs(c.name, [&] { c.run(run.rt); });
  outcome.message = run.failure;
  outcome.screen = run.screenNow();
  outcome.printed = printedNow();
  return outcome;
}

std::string registerOfBooks(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    bytes += registerLine({.AU = "Author" + std::to_string(100000 + i),
                           .CAT = i % 2 ? "SMI" : std::to_string(100 + i % 800),
                           .T1 = "A Title of Book " + std::to_string(i)});
  }
  return bytes;
}

std::string patronsOf(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    bytes += readreg::testing::plainLine("Patron" + std::to_string(100000 + i), "Pat");
  }
  return bytes;
}

ProgramCase stockrollReport(int books) {
  return {stockroll::moduleName,
          [books](const DriveFolders& d) {
            writeBytes(std::filesystem::path(d.a.path) / "ACCESS.DAT", registerOfBooks(books));
          },
          stockroll::testing::walkKeys() + "x",
          // The program outlives its steps: its failure screen is shown after them.
          [program = std::make_shared<std::optional<stockroll::Stockroll>>()](Runtime& rt) {
            program->emplace(rt);
            stockroll::runStockroll(**program);
          }};
}

ProgramCase readregList(int patrons) {
  return {readreg::moduleName,
          [patrons](const DriveFolders& d) {
            writeBytes(std::filesystem::path(d.c.path) / "PATRON.DAT", patronsOf(patrons));
          },
          "2<enter>x3<enter>x",
          [](Runtime& rt) {
            readreg::Readreg program{rt, {}};
            readreg::runReadreg(program);
          }};
}

ProgramCase readslipCards(int patrons) {
  return {readslip::moduleName,
          [patrons](const DriveFolders& d) {
            writeBytes(std::filesystem::path(d.b.path) / "PATRON.DAT", patronsOf(patrons));
            writeBytes(std::filesystem::path(d.a.path) / "PATRON.DAT", patronsOf(3));
          },
          // Two test cards: the question comes with the first one printed.
          "xy<enter>n<enter>",
          [](Runtime& rt) {
            readslip::Readslip program{rt, {}};
            readslip::runReadslip(program);
          }};
}

// At every key wait and keyboard question, and at the end, the device holds exactly what the
// printer handing over every operation at once would have given it by then.
TEST(PrinterPieces, EveryKeyWaitHasEveryLineBeforeItOnTheDevice) {
  const ProgramCase cases[] = {stockrollReport(1500), readregList(1500), readslipCards(400)};
  for (const ProgramCase& c : cases) {
    MemoryPrinterDevice atOnce, gathered;
    const Outcome expected = runWhole(c, atOnce, [&] { return atOnce.bytes; }, {});
    const Outcome outcome =
        runWhole(c, gathered, [&] { return gathered.bytes; }, {printerPieceBytes});
    ASSERT_GT(expected.printed.size(), 2 * printerPieceBytes) << c.name;  // pieces were made
    EXPECT_EQ(outcome.status, expected.status) << c.name;
    EXPECT_EQ(outcome.printedAtWaits, expected.printedAtWaits) << c.name;
    EXPECT_EQ(outcome.printed, expected.printed) << c.name;
  }
}

// A printer that takes its time over each piece, by the line watch's clock; Control plus C is
// pressed while the first one is printed.
struct SlowPrinterDevice : MemoryPrinterDevice {
  ScriptedTerminal* terminal = nullptr;
  StepClock* clock = nullptr;
  int pieces = 0;
  void send(std::string_view b) override {
    MemoryPrinterDevice::send(b);
    if (++pieces == 1) terminal->typeAhead("<c-c>");
    clock->now += 10ms;
  }
};

TEST(PrinterPieces, BreakOnALongReportEndsBetweenLinesWithEverythingBeforeItPrinted) {
  const ProgramCase report = stockrollReport(3000);
  MemoryPrinterDevice whole;
  const std::string full = runWhole(report, whole, [&] { return whole.bytes; }, {}).printed;

  SlowPrinterDevice device;
  StepClock clock;
  device.clock = &clock;
  const Outcome outcome =
      runWhole(report, device, [&] { return device.bytes; },
               {printerPieceBytes, &clock,
                [&](RunServices& run, const TerminalWatch&) { device.terminal = &run.terminal; }});
  EXPECT_EQ(outcome.status, exitBreak);
  ASSERT_FALSE(outcome.printedAtWaits.empty());
  // At the "*Break*" report's key wait everything printed is on the device, and no more follows.
  EXPECT_EQ(outcome.printedAtWaits.back(), outcome.printed);
  // The break is seen a few lines after the slow piece, long before the next piece: the report
  // stops there, after a whole line.
  EXPECT_GT(outcome.printed.size(), printerPieceBytes);
  EXPECT_LT(outcome.printed.size(), printerPieceBytes + 2000);
  EXPECT_TRUE(outcome.printed.ends_with("\r\n"));
  EXPECT_TRUE(full.starts_with(outcome.printed));
}

// A printer file that cannot grow past a size, as on a full disk: the flush that meets the end
// raises "Disk full", and every byte before it is in the file.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of the signal
    getrlimit(RLIMIT_FSIZE, &previous_);
    struct rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  struct rlimit previous_ {};
  void (*previousSignal_)(int) = nullptr;
};

TEST(PrinterPieces, PrinterFileThatFillsUpMidReportIsDiskFullWithTheBytesBeforeItKept) {
  const ProgramCase list = readregList(2000);
  MemoryPrinterDevice whole;
  const std::string full = runWhole(list, whole, [&] { return whole.bytes; }, {}).printed;
  constexpr std::size_t room = 100000;  // more than one piece, less than the list
  ASSERT_GT(full.size(), 2 * room);

  TemporaryFolder printerFolder;
  const std::filesystem::path file = printerFolder.root() / "printer.prn";
  FilePrinterDevice device(file.string());
  Outcome outcome;
  {
    FileSizeLimit limit(room);
    outcome = runWhole(list, device, [&] { return fileBytes(file); }, {printerPieceBytes});
  }
  EXPECT_EQ(outcome.status, exitFailure);
  EXPECT_EQ(outcome.message, "Disk full in module READREG");
  EXPECT_EQ(outcome.printed, full.substr(0, room));
  ASSERT_FALSE(outcome.printedAtWaits.empty());
  EXPECT_EQ(outcome.printedAtWaits.back(), outcome.printed);  // at the report's key wait
}

// A printer port switched off line: a FIFO held open and never read. It takes one pipe's worth
// of bytes, then none; a full one takes none from the start.
class OfflinePort {
 public:
  explicit OfflinePort(bool full) {
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(reader_, 0);
    if (!full) return;
    const int filler = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
  }
  ~OfflinePort() { ::close(reader_); }

  TemporaryFolder folder;
  const std::filesystem::path path = folder.root() / "lpt1";

 private:
  int reader_ = -1;
};

// The stalled port watched as the programs' main watches it, on a clock that moves 50 ms at each
// look against a timeout of 200 ms; Control plus C is pressed at the third look when
// `pressBreak`. Notes what the terminal showed while the port took nothing.
struct StallWatching {
  FilePrinterDevice& device;
  bool pressBreak;
  StepClock clock = {};
  int looks = 0;
  std::string shownWhileStalled = {};

  Wiring wiring() {
    return {printerPieceBytes, nullptr, [this](RunServices& run, const TerminalWatch& watch) {
              device.watchStalls({[this, &terminal = run.terminal, watch] {
                                    clock.now += 50ms;
                                    if (++looks == 3 && pressBreak) terminal.typeAhead("<c-c>");
                                    watch();
                                    shownWhileStalled = terminal.shown().text();
                                  },
                                  200ms, clock.reader()});
            }};
  }
};

// While the port takes nothing the terminal is watched: Control plus C pressed then is a break;
// without it the run fails with "Device timeout", which STOCKROLL shows as its failure screen.
TEST(PrinterPieces, StalledPrinterGivesABreakOrTheFailureScreen) {
  struct Case {
    bool pressBreak;
    int status;
    const char* onScreen;
  };
  const Case cases[] = {{true, exitBreak, "*Break*"}, {false, exitFailure, "PROBLEM!"}};
  for (const Case& c : cases) {
    OfflinePort port(false);
    FilePrinterDevice device(port.path.string());
    StallWatching stall{device, c.pressBreak};
    const Outcome outcome = runWhole(
        stockrollReport(3000), device, [] { return std::string(); }, stall.wiring());
    EXPECT_EQ(outcome.status, c.status) << c.onScreen;
    EXPECT_NE(outcome.screen.find(c.onScreen), std::string::npos) << outcome.screen;
    EXPECT_EQ(stall.looks, c.pressBreak ? 3 : 4) << c.onScreen;  // the timeout by the clock
  }
}

// A line printed just before a key wait goes to the port at the wait, while the console is in
// the middle of it: the port's watch looks at the keyboard and draws the screen without calling
// the console back (which would end the run as a fault, "Illegal function call").
TEST(PrinterPieces, APrinterStalledAtAKeyWaitIsWatchedWithoutTheConsole) {
  struct Case {
    bool pressBreak;
    int status;
    const char* message;
  };
  const Case cases[] = {{true, exitBreak, ""},
                        {false, exitFailure, "Device timeout in module PRINTING"}};
  for (const Case& c : cases) {
    const ProgramCase printThenWait = {"PRINTING", [](const DriveFolders&) {}, "k",
                                       [](Runtime& rt) {
                                         rt.console.printText("Printing the list");
                                         rt.printer.printText("the one line");
                                         rt.printer.endLine();
                                         rt.console.waitForKey();
                                       }};
    OfflinePort port(true);
    FilePrinterDevice device(port.path.string());
    StallWatching stall{device, c.pressBreak};
    const Outcome outcome = runWhole(
        printThenWait, device, [] { return std::string(); }, stall.wiring());
    EXPECT_EQ(outcome.status, c.status) << c.message;
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.screen.find("*Break*") != std::string::npos, c.pressBreak) << outcome.screen;
    EXPECT_TRUE(stall.shownWhileStalled.starts_with("Printing the list"))
        << stall.shownWhileStalled;
  }
}

}  // namespace
}  // namespace shelfmark::testing
