#include <optional>

#include "common/host/program_main.h"
#include "stockroll/stockroll.h"

using namespace shelfmark;
using namespace shelfmark::stockroll;

namespace {

const ProgramInfo info{
    moduleName,
    "prints the accession register as fourteen category sections and a summary sheet.",
    "The register A:ACCESS.DAT is only read. The work files A:ACCESS.DEW (Dewey numbers) and\n"
    "A:ACCESS.AUT (letter codes) are rebuilt and sorted on drive A: at every run and stay there.\n"
    "The report goes to the printer on fanfold paper, each section on its own sheets.\n",
};

}  // namespace

int main(int argc, char** argv) {
  // Lives beyond the run itself: the failure screen is shown after the run's steps are left.
  std::optional<Stockroll> program;
  const int status = programMain(argc, argv, info, [&program](Runtime& rt) {
    program.emplace(rt);
    runStockroll(*program);
  });
  return status;
}
