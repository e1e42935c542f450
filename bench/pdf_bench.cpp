// The PDF destination against the printer file on STOCKROLL's whole report of a large register,
// both wired as the programs' main wires them (runServices: the printer's 64 KiB pieces, the break
// watch on the clock, the destination taken from SHELFMARK_PRINTER): STOCKROLL runs in a process
// of its own for each run, on a scripted terminal, its printer a printer file or the PDF
// destination, alternating; then the report's printer file turned into a PDF alone, as prn2pdf
// does. Each run's wall time and peak resident memory, their medians and the ratio PDF / file.
//
//   pdf_bench ACCESS.DAT [RUNS]     RUNS of each, default 3; the register is generate_records'

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/host/pdf/pdf_job_writer.h"
#include "common/host/program_main.h"
#include "common/testing/scripted_terminal.h"
#include "stockroll/stockroll.h"

namespace {

namespace fs = std::filesystem;
using namespace shelfmark;

struct Figures {
  double seconds = 0;
  double peakMiB = 0;
};

// One STOCKROLL run in this process, its printer SHELFMARK_PRINTER: title, disk note, the two
// dates, the extraction key, then the fourteen sections and the summary sheet.
int runReport(const std::string& printer) {
  setenv("SHELFMARK_PRINTER", printer.c_str(), 1);
  ScriptedTerminal terminal("xx1/1/80<enter>31/12/99<enter>x");
  std::optional<stockroll::Stockroll> report;
  RunOutcome outcome;
  runServices(
      terminal, ProgramInfo{stockroll::moduleName, "", ""},
      [&report](Runtime& rt) {
        report.emplace(rt);
        stockroll::runStockroll(*report);
      },
      outcome);
  return outcome.status;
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
Figures measure(const fs::path& work, Mode mode) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (mode == Mode::Convert) _exit(convertReport(work / "report.prn", work / "report.pdf"));
    fs::remove_all(work / "out");
    fs::create_directory(work / "out");
    _exit(runReport(mode == Mode::Pdf ? "pdf:" + (work / "out").string()
                                      : (work / "out" / "printer.prn").string()));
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

// The environment of the runs: the drives and home in `work`, C: its working folder, no printer
// settings of the user's.
void setUpRuns(const fs::path& work, const fs::path& registerFile) {
  for (const char* drive : {"A", "B", "C"}) fs::create_directories(work / drive);
  fs::copy_file(registerFile, work / "A" / "ACCESS.DAT");
  setenv("SHELFMARK_HOME", work.c_str(), 1);
  setenv("SHELFMARK_DRIVE_A", (work / "A").c_str(), 1);
  setenv("SHELFMARK_DRIVE_B", (work / "B").c_str(), 1);
  for (const char* setting : {"SHELFMARK_PRINTER_OFFSET", "SHELFMARK_LABEL_WIDTH",
                              "SHELFMARK_CARD_SHEET", "SHELFMARK_LABEL_SHEET"}) {
    unsetenv(setting);
  }
  fs::current_path(work / "C");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pdf_bench ACCESS.DAT [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const fs::path registerFile = fs::absolute(argv[1]);
  const fs::path work =
      fs::temp_directory_path() / ("shelfmark-pdf-bench-" + std::to_string(getpid()));
  setUpRuns(work, registerFile);

  std::vector<double> seconds[3], mebibytes[3];
  const char* names[] = {"file", "pdf", "prn2pdf"};
  for (int run = 0; run < runs; ++run) {
    for (const Mode mode : {Mode::File, Mode::Pdf, Mode::Convert}) {
      const Figures figures = measure(work, mode);
      const int m = static_cast<int>(mode);
      seconds[m].push_back(figures.seconds);
      mebibytes[m].push_back(figures.peakMiB);
      std::printf("run %d %-8s %8.2f s %8.1f MiB\n", run + 1, names[m], figures.seconds,
                  figures.peakMiB);
      std::fflush(stdout);
      if (mode == Mode::File) fs::rename(work / "out" / "printer.prn", work / "report.prn");
    }
  }
  std::uintmax_t pdfBytes = 0;
  std::string pdfName;
  for (const auto& entry : fs::directory_iterator(work / "out")) {
    pdfBytes = entry.file_size();
    pdfName = entry.path().string();
  }
  const double file = median(seconds[0]), pdf = median(seconds[1]), alone = median(seconds[2]);
  std::printf("median file %.2f s %.1f MiB, pdf %.2f s %.1f MiB, ratio pdf/file %.2f\n", file,
              median(mebibytes[0]), pdf, median(mebibytes[1]), pdf / file);
  std::printf(
      "prn2pdf of the report's printer file alone (%.1f MB): %.2f s, %.1f MiB, "
      "ratio to the file run %.2f\n",
      fs::file_size(work / "report.prn") / 1e6, alone, median(mebibytes[2]), alone / file);
  std::printf("the PDF: %.1f MB, pages: ", pdfBytes / 1e6);
  std::fflush(stdout);
  const std::string pages = "pdfinfo '" + pdfName + "' | sed -n 's/^Pages: *//p'";
  if (std::system(pages.c_str()) != 0) std::printf("(pdfinfo failed)\n");
  fs::current_path(work.parent_path());
  fs::remove_all(work);
  return 0;
}
