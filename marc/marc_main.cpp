/*
 * Runs one command of the program: it matches the first word against a table whose rows hold a
 * name, a usage text and a function. The same table supplies the text of --help, so a command
 * added there is both found and listed. The chosen function gets the words after its name, the
 * output streams and the card files' access in one MarcRun, and what it returns becomes the exit
 * status.
 */
#include "marc/marc_main.h"

#include <iostream>
#include <string_view>
#include <vector>

#include "common/exit_status.h"
#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "marc/export_command.h"
#include "marc/import_command.h"

namespace shelfmark::marc {

namespace {

// One row per command word, in the order --help lists them.
constexpr MarcCommand commands[] = {
    {"import",
     "import FILE... [--to A:] [--append] [--category CODE] [--acquired CODE]\n"
     "         [--price N] [--reference] [--skip-refused]\n"
     "      MARC records (ISO 2709 .mrc .dat .marc, or MARCXML .xml; MARC-8 or UTF-8)\n"
     "      as BOOKSLIP's batch in A:CARDFILE.DAT, the batch before kept in A:CARDFILE.BAK",
     importCommand},
    {"export",
     "export books A:ACCESS.DAT|A:CARDFILE.DAT [--format marc|marcxml|csv]\n"
     "         [--holdings 852|952] [--library CODE] -o OUT\n"
     "      every book as a MARC 21 record in UTF-8 with its holdings, or as CSV\n"
     "  export patrons PATRON.DAT -o OUT.csv [--library CODE] [--category CODE]\n"
     "      every patron as a row of CSV in the column names of Koha's patron import",
     exportCommand},
};

// The match is exact, capitals included. The pointer leads into the constant table and so stays
// valid for the whole run.
const MarcCommand* commandNamed(std::string_view name) {
  for (const MarcCommand& command : marcCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace

std::span<const MarcCommand> marcCommands() {
  return commands;
}

std::string marcUsage() {
  std::string text =
      "Usage: shelfmark-marc COMMAND [ARGUMENTS]\n"
      "       shelfmark-marc --help | --version\n\n"
      "MARC 21 records in and out of Shelfmark's files.\n\nCommands:\n";
  // Each row's usage brings its own line breaks and indents; only the first line's two blanks and
  // the last line end are added here.
  for (const MarcCommand& command : marcCommands())
    text += "  " + std::string(command.usage) + "\n";
  text +=
      "\nEnvironment: SHELFMARK_HOME, SHELFMARK_DRIVE_A and SHELFMARK_DRIVE_B name the drive\n"
      "folders as for the programs; SHELFMARK_LOCK_WAIT_MS how long a card file in use is waited "
      "for.\n"
      "Exit status: 0 done, 1 bad input, a refused record or a file that failed, 2 a usage "
      "error.\n";
  return text;
}

int marcMain(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Taken only when it stands alone: "--help import" goes on to the command search and ends as an
  // unknown word with the usage status.
  if (words.size() == 1 && words[0] == "--help") {
    std::cout << marcUsage();
    return exitNormal;
  }
  if (words.size() == 1 && words[0] == "--version") {
    std::cout << "shelfmark-marc (Shelfmark) " << SHELFMARK_VERSION << "\n";
    return exitNormal;
  }
  // No word at all gives null as well, so a bare call gets the same message, with nothing between
  // the quotes, and the usage on the error stream.
  const MarcCommand* command = words.empty() ? nullptr : commandNamed(words[0]);
  if (command == nullptr) {
    std::cerr << "shelfmark-marc: '" << (words.empty() ? std::string() : words[0])
              << "' is no command it knows\n\n"
              << marcUsage();
    return exitUsage;
  }
  // Set up only once a command is found, so help, version and a mistyped word never look up the
  // drive folders.
  RecordFiles files(driveFoldersFromEnvironment(), hostFileSystem());
  files.setLockWait(lockWaitFromEnvironment(), steadyWaitClock());
  // The command word is left out: "export patrons PATRON.DAT" hands on "patrons" and "PATRON.DAT".
  MarcRun run{{words.begin() + 1, words.end()}, std::cout, std::cerr, files, processId()};
  try {
    return command->run(run);
  } catch (const RunFailure& failure) {  // a drive that is not there, say
    std::cerr << "shelfmark-marc: " << failure.message() << "\n";
    return exitFailure;
  }
}

}  // namespace shelfmark::marc
