/*
 * Hands programMain the program's name and descriptive texts, with a callback that builds a
 * Readreg on the Runtime it receives and runs the menu; programMain's result becomes the exit
 * status.
 */
#include "common/host/program_main.h"
#include "readreg/readreg.h"

using namespace shelfmark;
using namespace shelfmark::readreg;

namespace {

const ProgramInfo info{
    moduleName,
    "keeps the register of library-card holders and prints the alphabetic patron list.",
    "Patrons are added to PATRON.DAT in the working directory (drive C:), which is sorted by\n"
    "last name after every entry run. The patron list goes to the printer.\n",
};

}  // namespace

int main(int argc, char** argv) {
  return programMain(argc, argv, info, [](Runtime& rt) {
    Readreg p{rt, {}};  // the patron in hand starts empty
    runReadreg(p);
  });
}
