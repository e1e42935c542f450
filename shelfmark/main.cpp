// shelfmark: the one command a clerk starts. Alone it shows the menu of the four programs and
// the data tasks; with a command word it does that one task.

#include "shelfmark/launcher.h"

int main(int argc, char** argv) {
  return shelfmark::launcher::launcherMain(argc, argv);
}
