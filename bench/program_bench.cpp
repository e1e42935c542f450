// A whole program run through its keys on the scripted terminal, with the printer and the
// drive folders of the environment (SHELFMARK_PRINTER, SHELFMARK_DRIVE_A, SHELFMARK_DRIVE_B, the
// working directory as C:), as main runs it on the real terminal:
//
//   program_bench stockroll   the report of A:ACCESS.DAT, dates 1/1/80 to 31/12/99
//   program_bench readreg     the patron list of C:PATRON.DAT, then the end
//   program_bench readslip    one test card, the cards of B:PATRON.DAT, the transfer
//
// Prints the exit status and the program's last screen's first non-blank row on stderr.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/host/program_main.h"
#include "common/testing/scripted_terminal.h"
#include "readreg/readreg.h"
#include "readslip/readslip.h"
#include "stockroll/stockroll.h"

using namespace shelfmark;

namespace {

struct Job {
  std::string_view name;
  const char* moduleName;
  const char* keys;
  std::function<void(Runtime&)> program;
};

int usage() {
  std::fprintf(stderr, "usage: program_bench stockroll|readreg|readslip\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<stockroll::Stockroll> report;  // lives beyond the run, as in its main
  const Job jobs[] = {
      {"stockroll", stockroll::moduleName, "xx1/1/80<enter>31/12/99<enter>x",
       [&report](Runtime& rt) {
         report.emplace(rt);
         stockroll::runStockroll(*report);
       }},
      {"readreg", readreg::moduleName, "2<enter>x3<enter>",
       [](Runtime& rt) {
         readreg::Readreg program{rt, {}};
         readreg::runReadreg(program);
       }},
      {"readslip", readslip::moduleName, "xn<enter>",
       [](Runtime& rt) {
         readslip::Readslip program{rt, {}};
         readslip::runReadslip(program);
       }},
  };
  if (argc != 2) return usage();
  for (const Job& job : jobs) {
    if (job.name != argv[1]) continue;
    ScriptedTerminal terminal(job.keys);
    RunOutcome outcome;
    outcome.status = -1;
    try {
      runServices(terminal, ProgramInfo{job.moduleName, "", ""}, job.program, outcome);
    } catch (const ScriptEnded&) {
      std::fprintf(stderr, "%s waited for a key after the last one\n", argv[1]);
    }
    std::fprintf(stderr, "%s: status %d %s\n", argv[1], outcome.status,
                 outcome.lastMessage.c_str());
    return outcome.status == 0 ? 0 : 1;
  }
  return usage();
}
