// Sorts one file as SORT <INPUT >OUTPUT does, for timing the sort filter as a whole process.
//
//   sort_bench INPUT OUTPUT [MEMORY_MIB]

#include <cstdio>
#include <cstdlib>

#include "common/host/host_environment.h"
#include "common/host/host_file_system.h"
#include "common/sort/external_sort.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: sort_bench INPUT OUTPUT [MEMORY_MIB]\n");
    return 2;
  }
  // As the programs' SORT has it: runs under $TMPDIR, on the threads SHELFMARK_SORT_THREADS allows.
  shelfmark::SortOptions options = shelfmark::sortOptionsFromEnvironment();
  if (argc == 4) options.memoryBytes = std::strtoull(argv[3], nullptr, 10) << 20;
  shelfmark::SortResult result =
      shelfmark::sortFile(argv[1], argv[2], options, shelfmark::hostFileSystem());
  if (result.status != shelfmark::SortStatus::sorted) {
    std::fprintf(stderr, "sort_bench: failed (status %d, errno %d)\n",
                 static_cast<int>(result.status), result.error);
    return 1;
  }
  return 0;
}
