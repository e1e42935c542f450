/*
 * Hands programMain the program's description and a callback that builds the program state around
 * the Runtime it is given and starts the run.
 */
#include "common/host/program_main.h"
#include "readslip/readslip.h"

using namespace shelfmark;
using namespace shelfmark::readslip;

namespace {

const ProgramInfo info{
    moduleName,
    "prints the filecards of new library patrons and adds them to the master patron file.",
    "The new patrons are read from B:PATRON.DAT (left unchanged); each gets an alphabetic and a\n"
    "numeric filecard on the printer. They are then added to the master file A:PATRON.DAT, which\n"
    "is sorted by last name and copied as PATRON.DAT into the working directory (drive C:).\n",
};

}  // namespace

int main(int argc, char** argv) {
  return programMain(argc, argv, info, [](Runtime& rt) {
    Readslip p{rt, {}};  // no patron in hand yet
    // Declared [[noreturn]]: the transfer ends the program from inside, so a statement placed
    // after this call would not run.
    runReadslip(p);
  });
}
