#pragma once
// shelfmark-marc: MARC 21 records in and out of Shelfmark's files, on Index Data's YAZ. One
// command word per row of its table (marc_main.cpp); import is the first.

#include <span>
#include <string>

#include "marc/marc_run.h"

namespace shelfmark::marc {

std::span<const MarcCommand> marcCommands();

// The usage text of --help.
std::string marcUsage();

// The process's entry: --help, --version, or one command word. Returns the exit status.
int marcMain(int argc, char** argv);

}  // namespace shelfmark::marc
