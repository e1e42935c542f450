#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/host/file_printer_device.h"
#include "common/host/printer_destination.h"
#include "common/host/printer_write_message.h"
#include "common/host/signals.h"
#include "common/host/spooler_printer_device.h"
#include "common/run_failure.h"
#include "tests/support/fake_spooler.h"

namespace shelfmark {
namespace {

namespace fs = std::filesystem;
using Kind = PrinterDestination::Kind;

// SHELFMARK_PRINTER first, then the settings file's destination line (its relative paths from
// the Shelfmark folder, where the file is), then the PDF folder there.
TEST(PrinterDestination, FollowsTheSettingThenTheSettingsFile) {
  struct Case {
    const char* setting;
    const char* configured;
    PrinterDestination destination;
  };
  const PrinterDestination byDefault{Kind::Pdf, "/home/x/Printed", "", true};
  const PrinterDestination printerFile{Kind::File, "/home/x/printer.prn", "", true};
  const Case cases[] = {
      {nullptr, "", byDefault},
      {"", "", byDefault},
      {"/dev/usb/lp0", "", {Kind::File, "/dev/usb/lp0", "", false}},
      {"out/cards.prn", "", {Kind::File, "out/cards.prn", "", false}},  // the working directory's
      {"file:out/cards.prn", "", {Kind::File, "out/cards.prn", "", false}},
      {"file:lp", "", {Kind::File, "lp", "", false}},  // a file named lp
      {"file:", "", printerFile},
      {"lp", "", {Kind::Spooler, "", "", false}},
      {"lp:", "", {Kind::Spooler, "", "", false}},
      {"lp:Front_Desk", "", {Kind::Spooler, "", "Front_Desk", false}},
      {"lpt1", "", {Kind::File, "lpt1", "", false}},  // only "lp" itself names the spooler
      {"lp-pdf", "", {Kind::SpoolerPdf, "", "", false}},
      {"lp-pdf:", "", {Kind::SpoolerPdf, "", "", false}},
      {"lp-pdf:Office", "", {Kind::SpoolerPdf, "", "Office", false}},
      {"lp-pdfs", "", {Kind::File, "lp-pdfs", "", false}},
      {"pdf:/home/x/pdf", "", {Kind::Pdf, "/home/x/pdf", "", false}},
      {"pdf:", "", {Kind::Pdf, ".", "", false}},    // the working directory
      {"pdf", "", {Kind::File, "pdf", "", false}},  // a file of that name
      {nullptr, "lp-pdf:Office", {Kind::SpoolerPdf, "", "Office", false}},
      {nullptr, "pdf:Cards", {Kind::Pdf, "/home/x/Cards", "", false}},
      {nullptr, "pdf:", {Kind::Pdf, "/home/x", "", false}},
      {nullptr, "pdf:/srv/pdf", {Kind::Pdf, "/srv/pdf", "", false}},
      {nullptr, "cards.prn", {Kind::File, "/home/x/cards.prn", "", false}},
      {nullptr, "file:out/cards.prn", {Kind::File, "/home/x/out/cards.prn", "", false}},
      {nullptr, "file:/dev/usb/lp0", {Kind::File, "/dev/usb/lp0", "", false}},
      {nullptr, "file:", printerFile},
      {nullptr, "lp", {Kind::Spooler, "", "", false}},
      {"lp:Back", "pdf:Cards", {Kind::Spooler, "", "Back", false}},  // the variable holds
      {"", "lp", {Kind::Spooler, "", "", false}},                    // an empty one says nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printerDestination(c.setting, c.configured, "/home/x"), c.destination)
        << (c.setting ? c.setting : "(unset)") << " / " << c.configured;
  }
}

TEST(PrinterDestination, SaysWhereInAClerksWordsWithWholePaths) {
  const std::string here = fs::current_path().string();
  const struct {
    PrinterDestination destination;
    std::string text;
  } cases[] = {
      {{Kind::Pdf, "/home/x/Printed", "", true}, "PDF files in /home/x/Printed"},
      {{Kind::Pdf, ".", "", false}, "PDF files in " + here},
      {{Kind::File, "out/../cards.prn", "", false}, "the file " + here + "/cards.prn"},
      {{Kind::Spooler, "", "", false}, "the print spooler's default queue"},
      {{Kind::Spooler, "", "office", false}, "the print spooler's queue office"},
      {{Kind::SpoolerPdf, "", "", false}, "PDF jobs on the print spooler's default queue"},
      {{Kind::SpoolerPdf, "", "office", false}, "PDF jobs on the print spooler's queue office"},
  };
  for (const auto& c : cases) EXPECT_EQ(destinationText(c.destination), c.text);
}

// The kind of target matters as well as the error: ENOSPC means paper on a character device and
// disk space on a file. EIO and EINVAL share the general I/O message.
TEST(PrinterDevice, NamesWriteFailuresInPrinterTerms) {
  struct Case {
    int error;
    bool characterDevice;
    const char* text;
  };
  const Case cases[] = {
      {ENOSPC, true, "Out of paper"},       {ENOSPC, false, "Disk full"},
      {EAGAIN, true, "Device timeout"},     {ETIMEDOUT, true, "Device timeout"},
      {EPIPE, false, "Device fault"},       {EIO, true, "Device I/O error"},
      {ENODEV, true, "Device unavailable"}, {EINVAL, false, "Device I/O error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printerWriteMessage(c.error, c.characterDevice), c.text) << c.error;
  }
}

class PrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters, so it needs a string it may
    // change, and the folder is taken from that same string afterwards.
    std::string pattern = (fs::temp_directory_path() / "printer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A file that cannot be opened reads as "", so a missing output shows up as a failed comparison
  // and not as an exception.
  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // An `lp` of our own at the front of PATH; `body` is its shell script.
  void fakeSpooler(const std::string& body) {
    if (!spooler) spooler.emplace(dir);
    spooler->script(body);
  }

  // The message of the failure that sending `bytes` and closing gives; "" when none.
  static std::string failureOf(PrinterDevice& device, std::string_view bytes) {
    // Sending and closing share one try block because a failure may come from either: a spooler
    // that refuses a small job is known only at close. A BreakRequest is not caught here.
    try {
      device.send(bytes);
      device.close();
    } catch (const RunFailure& failure) {
      return failure.message();
    }
    return "";
  }

  fs::path dir;
  std::optional<testing::FakeSpooler> spooler;  // from the first fakeSpooler on
};

TEST_F(PrinterDeviceTest, FileIsOpenedAtTheFirstByteAndAppendedTo) {
  const fs::path file = dir / "printer.prn";
  {
    FilePrinterDevice device(file.string());
    device.send("");
    device.close();
    EXPECT_FALSE(fs::exists(file)) << "nothing sent, nothing opened";
  }
  // A job already in the file must survive, which shows that the device appends and does not
  // truncate.
  std::ofstream(file, std::ios::binary) << "earlier job\r\n";
  FilePrinterDevice device(file.string());
  device.send("line\r\n");
  device.send("\x0c\r\n\xE1");
  device.close();
  // Closing twice must be harmless and add nothing to the file.
  device.close();
  EXPECT_EQ(contents(file), "earlier job\r\nline\r\n\x0c\r\n\xE1");
}

// The second constructor argument lets the device create missing parent folders, here two levels
// of them. Without it a missing folder is a failure and stays missing, and a path that is itself a
// folder fails with the same message.
TEST_F(PrinterDeviceTest, DefaultFileMakesItsFolderButANamedOneDoesNot) {
  const fs::path home = dir / "share" / "shelfmark";
  FilePrinterDevice defaultFile((home / "printer.prn").string(), true);
  defaultFile.send("A");
  defaultFile.close();
  EXPECT_EQ(contents(home / "printer.prn"), "A");

  FilePrinterDevice named((dir / "missing" / "out.prn").string());
  EXPECT_EQ(failureOf(named, "A"), "Device unavailable");
  EXPECT_FALSE(fs::exists(dir / "missing"));
  FilePrinterDevice folder(dir.string());
  EXPECT_EQ(failureOf(folder, "A"), "Device unavailable");
}

// On Linux /dev/full can be opened, but each write to it fails with ENOSPC. As it is a character
// device, that error is reported as paper and not as disk space.
TEST_F(PrinterDeviceTest, FullPrinterPortIsOutOfPaper) {
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  FilePrinterDevice device("/dev/full");
  EXPECT_EQ(failureOf(device, "card"), "Out of paper");
}

// A printer port that is switched off line: a FIFO opened for reading that is never read. It
// takes one pipe's worth of bytes, then none. The timeout is reckoned on the watch's own clock,
// which moves 50 ms at each look.
TEST_F(PrinterDeviceTest, StalledPrinterIsWatchedUntilABreakOrItsTimeout) {
  struct Case {
    const char* outcome;
    int breakAtWatch;  // the watch call that finds Control plus C pressed; 0: none
    int watches;       // the looks at the terminal before the outcome
  };
  const Case cases[] = {{"*Break*", 3, 3}, {"Device timeout", 0, 4}};
  for (const Case& c : cases) {
    const fs::path fifo = dir / "lpt1";
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinterDevice device(fifo.string());
    StallWatch::Clock::time_point now{};
    int watched = 0;
    device.watchStalls({[&] {
                          now += std::chrono::milliseconds(50);
                          if (++watched == c.breakAtWatch) throw BreakRequest{};
                        },
                        std::chrono::milliseconds(200), [&] { return now; }});
    std::string outcome;
    try {
      device.send(std::string(1 << 20, 'x'));  // more than any pipe holds
    } catch (const BreakRequest&) {
      outcome = "*Break*";
    } catch (const RunFailure& failure) {
      outcome = failure.message();
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(watched, c.watches) << c.outcome;
    device.close();
    ::close(reader);
  }
}

// A printer that is slow but never stalls: it takes 1 KiB for every 50 ms of the watch's clock,
// far less than the job in the timeout of 200 ms, yet some byte within it. The timeout counts
// from the last byte taken, so the whole job goes through.
TEST_F(PrinterDeviceTest, SlowPrinterThatKeepsTakingGetsTheWholeJob) {
  const fs::path fifo = dir / "lpt1";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinterDevice device(fifo.string());
  StallWatch::Clock::time_point now{};
  std::string taken;
  auto take = [&](std::size_t most) {
    char buffer[1024];
    const ssize_t count = ::read(reader, buffer, std::min(most, sizeof buffer));
    if (count > 0) taken.append(buffer, static_cast<std::size_t>(count));
  };
  device.watchStalls({[&] {
                        now += std::chrono::milliseconds(50);
                        take(1024);
                      },
                      std::chrono::milliseconds(200), [&] { return now; }});
  device.send("x");  // opens the FIFO, so that its size can be made small
  ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
  std::string job;
  for (int i = 0; job.size() < 16 * 1024; ++i) job += "line " + std::to_string(i) + "\r\n";
  EXPECT_NO_THROW(device.send(job));
  device.close();
  for (std::size_t before = 0; before != taken.size();) {  // what is left in the pipe
    before = taken.size();
    take(1024);
  }
  EXPECT_EQ(taken, "x" + job);
  EXPECT_GT(now - StallWatch::Clock::time_point{}, 3 * std::chrono::milliseconds(200))
      << "the job took far longer than the timeout on the watch's clock";
  ::close(reader);
}

// An ordinary open for writing would wait here until a reader came and would hang the test, so the
// device has to find out without blocking.
TEST_F(PrinterDeviceTest, FifoWithoutAReaderIsUnavailableAtOnce) {
  const fs::path fifo = dir / "lpt1";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FilePrinterDevice device(fifo.string());
  EXPECT_EQ(failureOf(device, "card"), "Device unavailable");
}

TEST_F(PrinterDeviceTest, SpoolerGetsOneRawJobOnStandardInput) {
  const fs::path args = dir / "args", job = dir / "job";
  // Both outputs are written with ">", so a second lp process would overwrite the first one's job.
  // Finding both pieces proves a single process, and reading the files right after close() relies
  // on close() waiting for the script to end.
  fakeSpooler("echo \"$@\" > '" + args.string() + "'; cat > '" + job.string() + "'");
  SpoolerPrinterDevice device("Front_Desk");
  device.send("first\r\n");
  device.send("second\r\n\x0c");
  device.close();
  EXPECT_EQ(contents(args), "-o raw -d Front_Desk\n");
  EXPECT_EQ(contents(job), "first\r\nsecond\r\n\x0c");
}

// The programs ignore SIGPIPE and SIGXFSZ for their own writes; lp must not inherit that, or a
// spooler over a size limit would write on past it.
TEST_F(PrinterDeviceTest, SpoolerRunsWithPipeAndFileSizeSignalsAtTheirDefaults) {
  const fs::path ignored = dir / "ignored";
  fakeSpooler("grep SigIgn /proc/$$/status > '" + ignored.string() + "'; cat > /dev/null");
  const auto pipeBefore = std::signal(SIGPIPE, SIG_IGN);
  const auto sizeBefore = std::signal(SIGXFSZ, SIG_IGN);
  SpoolerPrinterDevice device("");
  EXPECT_EQ(failureOf(device, "x"), "");
  std::signal(SIGPIPE, pipeBefore);
  std::signal(SIGXFSZ, sizeBefore);
  const std::string line = contents(ignored);  // "SigIgn:\t0000000000001000\n"
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << line;
  EXPECT_EQ(mask & (1ull << (SIGXFSZ - 1)), 0u) << line;
}

TEST_F(PrinterDeviceTest, SpoolerIsNotStartedWithoutAByte) {
  const fs::path started = dir / "started";
  fakeSpooler("touch '" + started.string() + "'; cat > /dev/null");
  SpoolerPrinterDevice device("");
  device.send("");
  device.close();
  EXPECT_FALSE(fs::exists(started));
}

// An empty queue name leaves out -d altogether, so lp picks its own default queue.
TEST_F(PrinterDeviceTest, DefaultQueueHasNoDestinationOption) {
  const fs::path args = dir / "args";
  fakeSpooler("echo \"$@\" > '" + args.string() + "'; cat > /dev/null");
  SpoolerPrinterDevice device("");
  EXPECT_EQ(failureOf(device, "x"), "");
  EXPECT_EQ(contents(args), "-o raw\n");
}

// The small job fits in the pipe, so the refusal can show as late as the exit status at close. The
// large one meets a broken pipe, which must come back as an error, since an unhandled SIGPIPE
// would end the test process.
TEST_F(PrinterDeviceTest, SpoolerThatRefusesTheJobIsADeviceFault) {
  fakeSpooler("exit 1");
  SpoolerPrinterDevice small("");
  EXPECT_EQ(failureOf(small, "one card\r\n"), "Device fault");
  // More than a pipe holds: the write itself meets the dead spooler.
  SpoolerPrinterDevice large("");
  EXPECT_EQ(failureOf(large, std::string(1 << 20, 'x')), "Device fault");
}

// SIGTERM (or SIGHUP) while lp has not yet answered ends the wait for it: lp has the whole job
// and finishes on its own. In a process of its own, as the signal stays noted for the process:
// its exit status 3 when the job's end gave way to the signal.
void endJobAfterSigterm(SpoolerPrinterDevice& device) {
  installSignalHandlers();
  device.beginJob({"STOCKROLL", "report", PrintStock::Fanfold});
  device.send("report\r\n");
  std::raise(SIGTERM);
  try {
    device.endJob();
  } catch (const TerminationRequest& termination) {
    std::_Exit(termination.signalNumber == SIGTERM ? 3 : 4);
  }
  std::_Exit(5);
}

TEST_F(PrinterDeviceTest, SigtermEndsTheWaitForLp) {
  fakeSpooler("cat > /dev/null; sleep 1");  // an lp slow to answer
  SpoolerPrinterDevice device("shelfmark");
  EXPECT_EXIT(endJobAfterSigterm(device), ::testing::ExitedWithCode(3), "");
}

TEST(PrintedReport, GroupsByteCountsInThousands) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {5184, "5,184"}, {1234567, "1,234,567"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(groupedCount(count), text);
}

TEST(PrintedReport, ALineTooLongFor80ColumnsPutsItsTailOnALineOfItsOwn) {
  const std::string path50(50, 'p');
  const std::string path57(57, 'p');
  const struct {
    std::string_view joiner;
    std::string tail;
    std::vector<std::string> lines;
  } cases[] = {
      {" ", path57, {"Printed 5,184 bytes to " + path57}},  // 80 columns exactly
      {" ", path57 + "p", {"Printed 5,184 bytes to", "  " + path57 + "p"}},
      {"; ", path50, {"Printed 5,184 bytes to; " + path50}},
      {"; ", path57, {"Printed 5,184 bytes to;", "  " + path57}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linesWithin80("Printed 5,184 bytes to", c.joiner, c.tail), c.lines) << c.tail.size();
  }
}

TEST_F(PrinterDeviceTest, FileReportsItsBytesAndItsWholePath) {
  const fs::path file = dir / "printer.prn";
  FilePrinterDevice device(file.string());
  EXPECT_TRUE(device.printedReport().empty()) << "nothing printed, nothing to say";
  device.send(std::string(5000, 'x'));
  device.send(std::string(184, 'y'));
  device.close();
  EXPECT_EQ(device.printedReport(),
            std::vector<std::string>{"Printed 5,184 bytes to " + file.string()});

  const fs::path before = fs::current_path();
  fs::current_path(dir);
  FilePrinterDevice relative("./out.prn");
  relative.send("A");
  relative.close();
  fs::current_path(before);
  EXPECT_EQ(relative.printedReport(),
            std::vector<std::string>{"Printed 1 byte to " + (dir / "out.prn").string()});

  const fs::path deep = dir / std::string(80, 'd') / "printer.prn";
  fs::create_directories(deep.parent_path());
  FilePrinterDevice far(deep.string());
  far.send(std::string(1234567, 'z'));
  far.close();
  EXPECT_EQ(far.printedReport(),
            (std::vector<std::string>{"Printed 1,234,567 bytes to", "  " + deep.string()}));
}

TEST_F(PrinterDeviceTest, SpoolerReportsTheJobsItsQueueTook) {
  fakeSpooler("cat > /dev/null");
  SpoolerPrinterDevice named("shelfmark");
  EXPECT_EQ(failureOf(named, "card\r\n"), "");
  EXPECT_EQ(named.printedReport(),
            std::vector<std::string>{"Printed 1 job to the spooler queue shelfmark"});
  SpoolerPrinterDevice byDefault("");
  EXPECT_EQ(failureOf(byDefault, "card\r\n"), "");
  EXPECT_EQ(byDefault.printedReport(),
            std::vector<std::string>{"Printed 1 job to the spooler's default queue"});
  SpoolerPrinterDevice unused("shelfmark");
  unused.close();
  EXPECT_TRUE(unused.printedReport().empty());
  fakeSpooler("exit 1");
  SpoolerPrinterDevice refused("shelfmark");
  EXPECT_EQ(failureOf(refused, "card\r\n"), "Device fault");
  EXPECT_EQ(refused.printedReport(),
            (std::vector<std::string>{"Printed 0 jobs to the spooler queue shelfmark;",
                                      "  it refused a job: lp ended with status 1"}))
      << "a refused job was not printed, and the line says why, within 80 columns";
}

// Each print job is a job of its own, handed over at its end: lp has taken it (and written it
// here) before the program goes on, not at the program's end.
TEST_F(PrinterDeviceTest, SpoolerTakesEachPrintJobAtItsEnd) {
  const fs::path jobs = dir / "jobs";
  fs::create_directories(jobs);
  fakeSpooler("cat > '" + jobs.string() + "/.part'; n=$(ls '" + jobs.string() + "' | wc -l); mv '" +
              jobs.string() + "/.part' '" + jobs.string() + "/job'$n");
  SpoolerPrinterDevice device("shelfmark");
  const std::vector<std::string> printed = {"cards\r\n\x0c", "labels\r\n", "report\r\n"};
  for (std::size_t job = 0; job < printed.size(); ++job) {
    device.beginJob({"BOOKSLIP", "job", PrintStock::Card});
    device.send(printed[job].substr(0, 3));
    device.send(printed[job].substr(3));
    device.endJob();
    EXPECT_EQ(contents(jobs / ("job" + std::to_string(job))), printed[job]) << job;
  }
  device.close();
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(jobs)) ++files;
  EXPECT_EQ(files, printed.size()) << "one spooler job per print job";
  EXPECT_EQ(device.printedReport(),
            std::vector<std::string>{"Printed 3 jobs to the spooler queue shelfmark"});
}

// A queue that refuses the job fails the job at its end, and lp's own first line of complaint
// is kept for the line after the run, whether lp read the job first or went before the write.
TEST_F(PrinterDeviceTest, SpoolerRefusalFailsTheJobAndQuotesLp) {
  struct Case {
    const char* spooler;
    std::size_t bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; echo more >&2; "
       "exit 1",
       10, "lp: The printer or class does not exist."},
      {"echo 'lp: Unable to connect' >&2; exit 1", 1 << 20, "lp: Unable to connect"},
      {"cat > /dev/null; kill -9 $$", 10, "lp ended by signal 9"},
  };
  for (const Case& c : cases) {
    fakeSpooler(c.spooler);
    SpoolerPrinterDevice device("NOPE");
    device.beginJob({"BOOKSLIP", "cards", PrintStock::Card});
    std::string outcome;
    try {
      device.send(std::string(c.bytes, 'x'));
      device.endJob();
    } catch (const RunFailure& failure) {
      outcome = failure.message();
    }
    EXPECT_EQ(outcome, "Device fault") << c.spooler;
    device.close();
    const std::string line =
        std::string("Printed 0 jobs to the spooler queue NOPE; ") + "it refused a job: " + c.reason;
    // Past 80 columns, the reason goes on a line of its own.
    const std::vector<std::string> lines =
        line.size() <= 80
            ? std::vector<std::string>{line}
            : std::vector<std::string>{"Printed 0 jobs to the spooler queue NOPE;",
                                       std::string("  it refused a job: ") + c.reason};
    EXPECT_EQ(device.printedReport(), lines) << c.reason;
  }
}

// The second argument names the command to run. One that cannot be started is "Device
// unavailable", unlike one that runs and refuses the job.
TEST_F(PrinterDeviceTest, MissingSpoolerIsUnavailable) {
  SpoolerPrinterDevice device("", "shelfmark-no-such-spooler");
  EXPECT_EQ(failureOf(device, "x"), "Device unavailable");
}

TEST_F(PrinterDeviceTest, EnvironmentChoosesTheDevice) {
  auto printAndClose = [](const char* bytes) {
    auto device = printerFromEnvironment();
    device->send(bytes);
    device->close();
  };
  const fs::path home = dir / "home";
  setenv("SHELFMARK_HOME", home.c_str(), 1);
  unsetenv("SHELFMARK_PRINTER");
  // Nothing set: a PDF in the Shelfmark folder's Printed, made for it.
  EXPECT_EQ(printerDestinationFromEnvironment(),
            (PrinterDestination{Kind::Pdf, (home / "Printed").string(), "", true}));
  printAndClose("default\r\n");
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::directory_iterator(home / "Printed")) pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].extension(), ".pdf");
  EXPECT_EQ(contents(pdfs[0]).substr(0, 5), "%PDF-");

  // The settings file's destination, its path in the Shelfmark folder.
  std::ofstream(home / "printer.conf") << "offset = 1,1\ndestination = file:named.prn  # bytes\n";
  EXPECT_EQ(printerDestinationFromEnvironment(),
            (PrinterDestination{Kind::File, (home / "named.prn").string(), "", false}));
  printAndClose("configured");
  EXPECT_EQ(contents(home / "named.prn"), "configured");

  // The variable over the file.
  setenv("SHELFMARK_PRINTER", (dir / "named.prn").c_str(), 1);
  printAndClose("named");
  EXPECT_EQ(contents(dir / "named.prn"), "named");

  const fs::path job = dir / "job";
  fakeSpooler("echo \"$@\" > '" + job.string() + "'; cat >> '" + job.string() + "'");
  setenv("SHELFMARK_PRINTER", "lp:Back", 1);
  printAndClose("spooled");
  EXPECT_EQ(contents(job), "-o raw -d Back\nspooled");

  // The spooler's PDF jobs: lp is given a PDF file of its own to print.
  const fs::path pdf = dir / "spooled.pdf";
  fakeSpooler("for last; do :; done; cp \"$last\" '" + pdf.string() + "'");
  setenv("SHELFMARK_PRINTER", "lp-pdf:Office", 1);
  printAndClose("as a PDF\r\n");
  EXPECT_EQ(contents(pdf).substr(0, 5), "%PDF-");
  unsetenv("SHELFMARK_PRINTER");
  unsetenv("SHELFMARK_HOME");
}

}  // namespace
}  // namespace shelfmark
