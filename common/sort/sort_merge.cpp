// The merge of ordered runs: one cursor per run, each reading its run in large pieces, and a
// heap that keeps the cursor with the least line on top.

#include <cstring>

#include "common/sort/line_collation.h"
#include "common/sort/sort_runs.h"

namespace shelfmark {

namespace {

class RunCursor {
 public:
  RunCursor(RunFile& file, RunSegment run, std::size_t bufferBytes)
      : file_(file), next_(run.offset), end_(run.offset + run.length), buffer_(bufferBytes) {}

  // To the run's next line; false when the run is used up.
  bool advance() {
    begin_ = nextLine_;
    const void* lineFeed = std::memchr(buffer_.data() + begin_, '\n', filled_ - begin_);
    if (lineFeed == nullptr) lineFeed = refill();
    if (lineFeed == nullptr) return false;
    line = buffer_.data() + begin_;
    length = static_cast<const char*>(lineFeed) - line;
    key = foldedKey(line, length, 0);
    nextLine_ = begin_ + length + 1;
    return true;
  }

  void writeLine(FileWriter& output) const { output.write(line, length + 1); }

  const char* line = nullptr;  // the current line
  std::size_t length = 0;      // its length without the line feed
  std::uint64_t key = 0;       // its first eight folded bytes

 private:
  // The rest of the current piece moved to the front and the buffer filled up from the run;
  // the line feed of the next line, or null at the run's end.
  const void* refill() {
    std::size_t kept = filled_ - begin_;
    std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    begin_ = 0;
    filled_ = kept;
    for (;;) {
      if (filled_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one very long line
      std::size_t want = std::min<off_t>(buffer_.size() - filled_, end_ - next_);
      if (want == 0) return nullptr;
      std::size_t got = file_.read(next_, buffer_.data() + filled_, want);
      if (got == 0) throw SortFailure{SortStatus::runsFailed, EIO};  // the run file shrank
      next_ += static_cast<off_t>(got);
      const void* lineFeed = std::memchr(buffer_.data() + filled_, '\n', got);
      filled_ += got;
      if (lineFeed != nullptr) return lineFeed;
    }
  }

  RunFile& file_;
  off_t next_;                // the run's next byte not yet read
  off_t end_;                 // the end of the run in the file
  std::vector<char> buffer_;  // a piece of the run
  std::size_t begin_ = 0;     // where the current line begins in buffer_
  std::size_t nextLine_ = 0;  // where the line after it begins
  std::size_t filled_ = 0;    // bytes of the run in buffer_
};

bool before(const RunCursor* a, const RunCursor* b) {
  if (a->key != b->key) return a->key < b->key;
  return compareLines(a->line, a->length, b->line, b->length, 8) < 0;
}

void siftDown(std::vector<RunCursor*>& heap, std::size_t at) {
  RunCursor* item = heap[at];
  std::size_t count = heap.size();
  for (;;) {
    std::size_t child = 2 * at + 1;
    if (child >= count) break;
    if (child + 1 < count && before(heap[child + 1], heap[child])) ++child;
    if (!before(heap[child], item)) break;
    heap[at] = heap[child];
    at = child;
  }
  heap[at] = item;
}

void mergeGroup(RunFile& file, const RunSegment* runs, std::size_t count, std::size_t bufferBytes,
                FileWriter& output) {
  std::vector<RunCursor> cursors;
  cursors.reserve(count);
  std::vector<RunCursor*> heap;
  for (std::size_t i = 0; i < count; ++i) {
    cursors.emplace_back(file, runs[i], bufferBytes);
    if (cursors.back().advance()) heap.push_back(&cursors.back());
  }
  for (std::size_t i = heap.size() / 2; i-- > 0;) siftDown(heap, i);
  while (!heap.empty()) {
    heap.front()->writeLine(output);
    if (!heap.front()->advance()) {
      heap.front() = heap.back();
      heap.pop_back();
      if (heap.empty()) break;
    }
    siftDown(heap, 0);
  }
}

}  // namespace

void mergeRuns(std::unique_ptr<RunFile> file, std::vector<RunSegment> runs,
               const SortMemory& memory, const std::string& folder, FileSystem& fs,
               FileWriter& output) {
  std::size_t fanIn = memory.fanIn();
  while (runs.size() > fanIn) {
    std::size_t bufferBytes = memory.mergeBufferBytes(fanIn);
    auto next = std::make_unique<RunFile>(folder, bufferBytes, fs);
    std::vector<RunSegment> merged;
    for (std::size_t first = 0; first < runs.size(); first += fanIn) {
      std::size_t count = std::min(fanIn, runs.size() - first);
      mergeGroup(*file, runs.data() + first, count, bufferBytes, next->writer());
      merged.push_back(next->endRun());
    }
    file = std::move(next);
    runs = std::move(merged);
  }
  std::size_t bufferBytes = memory.mergeBufferBytes(runs.size());
  output.setBuffer(bufferBytes);
  mergeGroup(*file, runs.data(), runs.size(), bufferBytes, output);
}

}  // namespace shelfmark
