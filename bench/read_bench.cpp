// Reads every field of every record of a record file, as the report and list programs do, and
// prints the records and the megabytes read per second.
//
//   read_bench patron|access FILE

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/record_file.h"
#include "common/host/host_file_system.h"
#include "common/run_failure.h"

namespace {

using shelfmark::ItemKind;

// "LAST","FIRST","CARD","EXP","ADDRESS","CITY","ST",ZIP,"PHONE"
const std::vector<ItemKind> patronFields = {ItemKind::Text, ItemKind::Text,   ItemKind::Text,
                                            ItemKind::Text, ItemKind::Text,   ItemKind::Text,
                                            ItemKind::Text, ItemKind::Number, ItemKind::Text};
// The eleven text fields of the accession register.
const std::vector<ItemKind> accessionFields(11, ItemKind::Text);

}  // namespace

// Exit status 2 marks a wrong command line, 1 a file that can't be examined or read, 0 a finished
// run.
int main(int argc, char** argv) {
  if (argc != 3 ||
      (std::string_view(argv[1]) != "patron" && std::string_view(argv[1]) != "access")) {
    std::fprintf(stderr, "usage: read_bench patron|access FILE\n");
    return 2;
  }
  const std::vector<ItemKind>& kinds =
      std::string_view(argv[1]) == "patron" ? patronFields : accessionFields;
  std::string path = argv[2];
  // Splits at the last slash: for "data/PATRON.DAT" it is at 4, giving folder "data" and name
  // "PATRON.DAT". A path without a slash is taken from the current folder.
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  struct stat info;
  // The size is taken before the clock starts, and the rate printed at the end rests on it rather
  // than on a count of bytes read.
  if (::stat(path.c_str(), &info) != 0) {
    std::perror(path.c_str());
    return 1;
  }

  shelfmark::DriveFolders drives;
  drives.c = {folder, false};
  shelfmark::RecordFiles files(drives, shelfmark::hostFileSystem());
  // Declared outside the loop so that the same vector is handed to readFields for each record.
  std::vector<shelfmark::Value> values;
  long long records = 0;
  // The time covers opening and closing the file as well as reading it.
  auto start = std::chrono::steady_clock::now();
  try {
    files.openRecordFile("I", 1, name);
    while (!files.atEnd(1)) {
      files.readFields(1, kinds, values);
      // Counted only after the read returns, so a failure reports the records read in full before
      // it.
      ++records;
    }
    files.closeAll();
  } catch (const shelfmark::RunFailure& failure) {
    std::fprintf(stderr, "read_bench: %s after %lld records\n", failure.message().c_str(), records);
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Megabytes are decimal: 5,000,000 bytes read in 0.5 s print as 5.0 MB and 10 MB/s.
  double megabytes = static_cast<double>(info.st_size) / 1e6;
  std::printf("%s: %lld records, %.1f MB in %.3f s, %.0f MB/s\n", name.c_str(), records, megabytes,
              seconds, megabytes / seconds);
  return 0;
}
