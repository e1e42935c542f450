// The PDF destination against the printer file on STOCKROLL's whole report of a large register:
// STOCKROLL runs in a process of its own for each run, on a scripted terminal, its printer a
// printer file or the PDF destination, alternating; each run's wall time and peak resident
// memory, their medians and the ratio PDF / file.
//
//   pdf_bench ACCESS.DAT [RUNS]     RUNS pairs, default 3; the register is generate_records'

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/files/record_file.h"
#include "common/host/pdf_printer_device.h"
#include "common/host/printer_devices.h"
#include "common/print/printer.h"
#include "common/runtime/runtime.h"
#include "common/shell/command_shell.h"
#include "common/testing/scripted_terminal.h"
#include "stockroll/stockroll.h"

namespace {

namespace fs = std::filesystem;
using namespace shelfmark;

struct Figures {
  double seconds = 0;
  double peakMiB = 0;
};

// One STOCKROLL run in this process: title, disk note, the two dates, the extraction key, then
// the fourteen sections and the summary sheet to `device`.
int runReport(const fs::path& drives, PrinterDevice& device) {
  ScriptedTerminal terminal;
  terminal.type("xx1/7/85<enter>30/6/86<enter>x");
  Console console(terminal);
  Printer printer(device);
  const DriveFolders folders{
      {(drives / "A").string()}, {(drives / "B").string()}, {(drives / "C").string()}};
  RecordFiles files(folders);
  CommandShell shell(console, folders);
  Runtime runtime{console, printer, files, &shell, {}};
  stockroll::Stockroll program{runtime};
  return runProgram(stockroll::moduleName, runtime, [&] { stockroll::runStockroll(program); });
}

// The report's printer file turned into a PDF alone, as prn2pdf does: the PDF writer's own time
// and memory, without the extraction and the sorts.
int convertReport(const fs::path& printerFile, const fs::path& pdfFile) {
  const int fd = ::open(pdfFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  std::FILE* in = std::fopen(printerFile.c_str(), "rb");
  if (fd < 0 || in == nullptr) return 1;
  PdfJobWriter writer(fd, PrintStock::Fanfold, {}, false);
  std::vector<char> chunk(1 << 16);
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;) {
    writer.send(std::string_view(chunk.data(), n));
  }
  writer.finish();
  std::fclose(in);
  return 0;
}

enum class Mode { File, Pdf, Convert };

// A run in a child process, so that its peak memory is its own.
Figures measure(const fs::path& drives, Mode mode) {
  const bool pdf = mode == Mode::Pdf;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0 && mode == Mode::Convert) {
    _exit(convertReport(drives / "report.prn", drives / "report.pdf"));
  }
  if (child == 0) {
    fs::remove_all(drives / "out");
    fs::create_directory(drives / "out");
    std::unique_ptr<PrinterDevice> device;
    if (pdf) {
      device = std::make_unique<PdfPrinterDevice>(
          (drives / "out").string(), [](std::vector<std::string>&) { return pdf::PdfSettings{}; });
    } else {
      device = std::make_unique<FilePrinterDevice>((drives / "out" / "printer.prn").string());
    }
    _exit(runReport(drives, *device));
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "pdf_bench: run %d failed\n", static_cast<int>(mode));
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss / 1024.0};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pdf_bench ACCESS.DAT [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const fs::path drives =
      fs::temp_directory_path() / ("shelfmark-pdf-bench-" + std::to_string(getpid()));
  for (const char* drive : {"A", "B", "C"}) fs::create_directories(drives / drive);
  fs::copy_file(argv[1], drives / "A" / "ACCESS.DAT");

  std::vector<double> seconds[3], mebibytes[3];
  const char* names[] = {"file", "pdf", "prn2pdf"};
  for (int run = 0; run < runs; ++run) {
    for (const Mode mode : {Mode::File, Mode::Pdf, Mode::Convert}) {
      const Figures figures = measure(drives, mode);
      const int m = static_cast<int>(mode);
      seconds[m].push_back(figures.seconds);
      mebibytes[m].push_back(figures.peakMiB);
      std::printf("run %d %-8s %8.2f s %8.1f MiB\n", run + 1, names[m], figures.seconds,
                  figures.peakMiB);
      std::fflush(stdout);
      if (mode == Mode::File) fs::rename(drives / "out" / "printer.prn", drives / "report.prn");
    }
  }
  const auto& fileSeconds = seconds[0];
  const auto& pdfSeconds = seconds[1];
  const auto& fileMiB = mebibytes[0];
  const auto& pdfMiB = mebibytes[1];
  std::uintmax_t pdfBytes = 0;
  std::string pdfName;
  for (const auto& entry : fs::directory_iterator(drives / "out")) {
    pdfBytes = entry.file_size();
    pdfName = entry.path().string();
  }
  const std::string pages = "pdfinfo '" + pdfName + "' | sed -n 's/^Pages: *//p'";
  std::printf("median file %.2f s %.1f MiB, pdf %.2f s %.1f MiB, ratio pdf/file %.2f\n",
              median(fileSeconds), median(fileMiB), median(pdfSeconds), median(pdfMiB),
              median(pdfSeconds) / median(fileSeconds));
  std::printf("prn2pdf of the report's printer file alone (%.1f MB): %.2f s, %.1f MiB\n",
              fs::file_size(drives / "report.prn") / 1e6, median(seconds[2]), median(mebibytes[2]));
  std::printf("the PDF: %.1f MB, pages: ", pdfBytes / 1e6);
  std::fflush(stdout);
  if (std::system(pages.c_str()) != 0) std::printf("(pdfinfo failed)\n");
  fs::remove_all(drives);
  return 0;
}
