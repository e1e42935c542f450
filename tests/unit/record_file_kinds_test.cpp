// Record files that could make a program wait for ever: a named pipe, a device or a socket where
// a record file is expected is refused at once, and a read of any length, or of one field that
// never ends, gives the read watch its turn so that a break ends it.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/files/record_file.h"
#include "common/files/record_reader.h"
#include "common/run_failure.h"
#include "tests/real_disk.h"
#include "tests/support/failure_of.h"
#include "tests/support/temporary_drives.h"

namespace shelfmark {
namespace {

using testing::failureOf;
using testing::TemporaryDrives;
using testing::writeBytes;

// A socket bound at `path`; the descriptor is kept open for the test's length.
int boundSocket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return fd;
}

struct NonPlainFile {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
};

TEST(NonPlainRecordFiles, AreRefusedAtOnceInEveryMode) {
  int socketFd = -1;
  const NonPlainFile cases[] = {
      {"named pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"link to /dev/zero",
       [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"link to /dev/null",
       [](const auto& path) { std::filesystem::create_symlink("/dev/null", path); }},
      {"socket", [&](const auto& path) { socketFd = boundSocket(path); }},
  };
  for (const NonPlainFile& kind : cases) {
    for (const char* mode : {"I", "O", "A"}) {
      TemporaryDrives temp;
      kind.make(temp.on('A', "PATRON.DAT"));
      RecordFiles files(temp.folders(), testing::realDisk());
      EXPECT_EQ(failureOf([&] { files.openRecordFile(mode, 1, "A:PATRON.DAT"); }),
                "Path/File access error")
          << kind.what << ", mode " << mode;
      if (socketFd >= 0) ::close(std::exchange(socketFd, -1));
    }
  }
}

// A watch that breaks at its `breakAt`-th look, counting the looks.
struct BreakingWatch {
  int breakAt;
  int looks = 0;
  void operator()() {
    if (++looks == breakAt) throw BreakRequest{};
  }
};

struct LongRead {
  const char* what;
  std::string bytes;
  std::vector<ItemKind> kinds;
};

// Both reads would take well over the three looks' worth of bytes without the watch.
TEST(RecordFileReadWatch, BreaksAReadOfManyRecordsAndOfOneEndlessField) {
  constexpr std::size_t megabyte = RecordReader::watchEvery;
  std::string manyRecords;
  while (manyRecords.size() < 8 * megabyte) manyRecords += "\"Smith\",\"Jo\"\r\n";
  const LongRead cases[] = {
      {"many records", manyRecords, {ItemKind::Text, ItemKind::Text}},
      {"an unquoted text of NULs", std::string(8 * megabyte, '\0'), {ItemKind::Text}},
      {"a quoted text never closed", "\"" + std::string(8 * megabyte, 'x'), {ItemKind::Text}},
      {"a number of digits", std::string(8 * megabyte, '7'), {ItemKind::Number}},
  };
  for (const LongRead& c : cases) {
    TemporaryDrives temp;
    writeBytes(temp.on('A', "LONG.DAT"), c.bytes);
    RecordFiles files(temp.folders(), testing::realDisk());
    BreakingWatch watch{3};
    files.watchReads([&watch] { watch(); });
    files.openRecordFile("I", 1, "A:LONG.DAT");
    std::vector<Value> values;
    EXPECT_THROW(
        {
          while (!files.atEnd(1)) files.readFields(1, c.kinds, values);
        },
        BreakRequest)
        << c.what;
    EXPECT_EQ(watch.looks, 3) << c.what;
  }
}

// A file read to its end without a break gives the watch a look for each megabyte read.
TEST(RecordFileReadWatch, LooksOncePerMegabyte) {
  TemporaryDrives temp;
  std::string bytes;
  while (bytes.size() < 5 * RecordReader::watchEvery + 100) bytes += "\"Smith\",\"Jo\"\r\n";
  writeBytes(temp.on('A', "LONG.DAT"), bytes);
  RecordFiles files(temp.folders(), testing::realDisk());
  int looks = 0;
  files.watchReads([&looks] { ++looks; });
  files.openRecordFile("I", 1, "A:LONG.DAT");
  std::vector<Value> values;
  int records = 0;
  for (; !files.atEnd(1); ++records) {
    files.readFields(1, std::vector<ItemKind>{ItemKind::Text, ItemKind::Text}, values);
  }
  EXPECT_EQ(static_cast<std::size_t>(records), bytes.size() / 14);
  EXPECT_EQ(looks, 5);
}

}  // namespace
}  // namespace shelfmark
