/*
 * Gives programMain the program's description and a callback that builds an empty Bookslip around
 * the runtime it receives and runs it; programMain's result becomes the exit code.
 */
#include "bookslip/bookslip.h"
#include "common/host/program_main.h"

using namespace shelfmark;
using namespace shelfmark::bookslip;

namespace {

const ProgramInfo info{
    moduleName,
    "catalogues new books and videos and prints their filecards and labels.",
    "The batch being catalogued is kept in A:CARDFILE.DAT; every batch whose cards were printed\n"
    "is added to the accession register A:ACCESS.DAT. Cards and labels go to the printer.\n",
};

}  // namespace

int main(int argc, char** argv) {
  return programMain(argc, argv, info, [](Runtime& rt) {
    Bookslip p{rt, {}};  // the book in hand starts empty
    runBookslip(p);
  });
}
