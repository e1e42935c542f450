#include "common/records/sorted_copy.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/files/drives.h"
#include "common/files/record_line.h"
#include "common/run_failure.h"
#include "common/sort/line_collation.h"

namespace shelfmark {

namespace {

constexpr std::string_view lineEnds = "\r\n";

// Two unrelated 64-bit hashes of a line, each mixed before it is summed, so that lines that
// differ in one byte, or trade bytes between them, change both sums.
std::uint64_t mixed(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebull;
  return h ^ (h >> 31);
}

std::uint64_t fnv1a(std::string_view line) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : line) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

std::uint64_t polynomial(std::string_view line) {
  std::uint64_t h = line.size();
  for (unsigned char c : line) h = (h + c + 1) * 0x9e3779b97f4a7c15ull;
  return h;
}

bool regularFile(FileSystem& fs, int fd) {
  FileStatus status;
  return fs.fstat(fd, status) == 0 && status.kind == FileKind::regular;
}

// The whole of a host file through `tally`; false when it is no regular file or a read fails.
bool tallyFile(FileSystem& fs, const std::string& path, LineTally& tally) {
  const int fd = fs.open(path.c_str(), OpenFlags::read);
  if (fd < 0) return false;
  bool whole = regularFile(fs, fd);
  std::vector<char> buffer(1 << 16);
  while (whole) {
    const std::int64_t got = fs.read(fd, buffer.data(), buffer.size());
    if (got <= 0) {
      whole = got == 0;
      break;
    }
    tally.add({buffer.data(), static_cast<std::size_t>(got)});
  }
  fs.close(fd);
  tally.finish();
  return whole;
}

bool isRegularFile(FileSystem& fs, const HostFile& file) {
  FileStatus status;
  return file.exists && fs.stat(file.path.c_str(), status) == 0 && status.kind == FileKind::regular;
}

void showLine(Console& console, std::string_view text) {
  console.printText(text);
  console.endLine();
}

}  // namespace

// --- LineTally

void LineTally::add(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!mark_.empty()) {
      const std::size_t ends = std::min(bytes.find_first_not_of(lineEnds), bytes.size());
      mark_.append(bytes.substr(0, ends));
      bytes.remove_prefix(ends);
      if (bytes.empty()) return;
      // More follows the Control-Z: it and its line ends were data after all.
      std::string data = std::move(mark_);
      mark_.clear();
      addData(data);
    }
    const std::size_t z = side_ == Side::original ? bytes.find(controlZ) : bytes.npos;
    addData(bytes.substr(0, z));
    if (z == bytes.npos) return;
    mark_.assign(1, controlZ);
    bytes.remove_prefix(z + 1);
  }
}

void LineTally::noteReturnsAlone(std::string_view bytes) {
  if (bytes.empty()) return;
  if (afterReturn_ && bytes.front() != '\n') returnAlone_ = true;
  for (std::size_t at = bytes.find('\r'); at < bytes.size() - 1; at = bytes.find('\r', at + 1)) {
    if (bytes[at + 1] != '\n') returnAlone_ = true;
  }
  afterReturn_ = bytes.back() == '\r';
}

void LineTally::addData(std::string_view bytes) {
  if (side_ == Side::original) noteReturnsAlone(bytes);
  for (;;) {
    const std::size_t lineFeed = bytes.find('\n');
    if (lineFeed == bytes.npos) break;
    std::string_view line = bytes.substr(0, lineFeed + 1);
    if (partial_.empty()) {
      takeLine(line);
    } else {
      partial_.append(line);
      takeLine(partial_);
      partial_.clear();
    }
    bytes.remove_prefix(lineFeed + 1);
  }
  partial_.append(bytes);
}

void LineTally::finish() {
  mark_.clear();  // it ended the file
  if (partial_.empty()) return;
  if (side_ == Side::original) partial_.append(missingLineEnd(partial_.back()));
  takeLine(partial_);
  partial_.clear();
}

void LineTally::takeLine(std::string_view line) {
  ++lines_;
  bytes_ += line.size();
  sumA_ += mixed(fnv1a(line));
  sumB_ += mixed(polynomial(line));
  if (side_ == Side::copy) {
    std::string_view compared = line.substr(0, line.size() - (line.back() == '\n' ? 1 : 0));
    if (lines_ > 1 && compareLines(previous_, compared) > 0) inOrder_ = false;
    previous_.assign(compared);
  }
}

bool LineTally::sameLines(const LineTally& other) const {
  if (returnAlone_ || other.returnAlone_) return false;
  return lines_ == other.lines_ && bytes_ == other.bytes_ && sumA_ == other.sumA_ &&
         sumB_ == other.sumB_;
}

// --- the check

namespace {

// The host file of a name, or nothing when the name or its drive cannot be looked up.
std::optional<HostFile> hostFileOf(RecordFiles& files, std::string_view name) {
  try {
    return resolveFileName(files.drives(), name, files.fileSystem());
  } catch (const RunFailure&) {
    return std::nullopt;
  }
}

}  // namespace

bool copyHoldsEveryLine(std::string_view original, std::string_view copy) {
  LineTally before(LineTally::Side::original), after(LineTally::Side::copy);
  before.add(original);
  before.finish();
  after.add(copy);
  after.finish();
  return after.inOrder() && after.sameLines(before);
}

bool sortedCopyComplete(const std::string& originalPath, const std::string& copyPath,
                        FileSystem& fs) {
  LineTally before(LineTally::Side::original), after(LineTally::Side::copy);
  if (!tallyFile(fs, originalPath, before) || !tallyFile(fs, copyPath, after)) return false;
  return after.inOrder() && after.sameLines(before);
}

bool acceptSortedCopy(Console& console, RecordFiles& files, std::string_view original,
                      std::string_view sorted) {
  FileSystem& fs = files.fileSystem();
  std::optional<HostFile> originalFile = hostFileOf(files, original);
  std::optional<HostFile> sortedFile = hostFileOf(files, sorted);
  if (originalFile && sortedFile && originalFile->exists && sortedFile->exists &&
      sortedCopyComplete(originalFile->path, sortedFile->path, fs)) {
    return true;
  }
  // A copy that did not pass must not stay where a later rename could take it for the whole.
  // When its name could not be looked up at first, it is looked up once more by the removal,
  // whose own failure is reported: a folder that cannot even be read is no place to go on.
  if (!sortedFile) sortedFile = resolveFileName(files.drives(), sorted, fs);
  if (isRegularFile(fs, *sortedFile)) files.deleteFile(sorted);
  showLeftUnsorted(console, original);
  return false;
}

void showLeftUnsorted(Console& console, std::string_view original) {
  showLine(console, std::string(original) + " left unsorted: the sort did not complete.");
  showLine(console, "Hit any key to continue");
  console.waitForKey();
}

}  // namespace shelfmark
