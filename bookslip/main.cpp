#include "bookslip/bookslip.h"
#include "common/host/program_main.h"

using namespace shelfmark;
using namespace shelfmark::bookslip;

namespace {

const ProgramInfo info{
    moduleName,
    "catalogues new books and video cassettes, prints their catalogue filecards and their spine "
    "and pocket labels, and keeps the accession register.",
    "The batch being catalogued is kept in A:CARDFILE.DAT; every batch whose cards were printed\n"
    "is added to the accession register A:ACCESS.DAT. Cards and labels go to the printer.\n",
};

}  // namespace

int main(int argc, char** argv) {
  return programMain(argc, argv, info, [](Runtime& rt) {
    Bookslip p{rt};
    runBookslip(p);
  });
}
