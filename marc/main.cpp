// shelfmark-marc: MARC 21 records in and out of Shelfmark's files.

#include "marc/marc_main.h"

int main(int argc, char** argv) {
  return shelfmark::marc::marcMain(argc, argv);
}
