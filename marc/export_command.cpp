/*
 * Looks up the first argument in a table of exports and passes the run to the function beside it,
 * whose exit status becomes the command's own.
 */
#include "marc/export_command.h"

#include <ostream>
#include <string_view>

#include "common/exit_status.h"
#include "marc/export_books.h"
#include "marc/export_patrons.h"

namespace shelfmark::marc {
namespace {

struct ExportKind {
  std::string_view name;  // the word after `export`
  int (*run)(MarcRun& run);
};

constexpr ExportKind kinds[] = {
    {"books", exportBooksCommand},
    {"patrons", exportPatronsCommand},
};

}  // namespace

int exportCommand(MarcRun& run) {
  // An empty view matches no row, so a missing word ends in the usage error too.
  const std::string_view kind = run.args.empty() ? std::string_view() : run.args.front();
  for (const ExportKind& row : kinds) {
    if (row.name != kind) continue;
    // Both exports parse run.args from its first word. `kind` points into the erased string and
    // must not be read after this.
    run.args.erase(run.args.begin());
    return row.run(run);
  }
  run.err << "shelfmark-marc export: says what it exports first: books or patrons\n";
  return exitUsage;
}

}  // namespace shelfmark::marc
