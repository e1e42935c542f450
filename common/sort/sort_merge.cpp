// The merge of ordered runs: one cursor per run, each reading its run in large pieces, and a
// tournament that finds the cursor with the least line.

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "common/sort/file_writer.h"
#include "common/sort/line_collation.h"
#include "common/sort/run_file.h"
#include "common/sort/sort_failure.h"
#include "common/sort/sort_runs.h"

namespace shelfmark {

namespace {

class RunCursor {
 public:
  RunCursor(RunFile& file, RunSegment run, std::size_t bufferBytes)
      : file_(file),
        next_(run.offset),
        released_(run.offset),
        end_(run.offset + run.length),
        buffer_(bufferBytes) {}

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
      std::size_t want = std::min<std::int64_t>(buffer_.size() - filled_, end_ - next_);
      if (want == 0) return nullptr;
      std::size_t got = file_.read(next_, buffer_.data() + filled_, want);
      if (got == 0) throw SortFailure{SortStatus::runsFailed, EIO};  // the run file shrank
      next_ += static_cast<std::int64_t>(got);
      released_ = file_.release(released_, next_);
      const void* lineFeed = std::memchr(buffer_.data() + filled_, '\n', got);
      filled_ += got;
      if (lineFeed != nullptr) return lineFeed;
    }
  }

  RunFile& file_;
  std::int64_t next_;         // the run's next byte not yet read
  std::int64_t released_;     // the run's bytes before it are given back
  std::int64_t end_;          // the end of the run in the file
  std::vector<char> buffer_;  // a piece of the run
  std::size_t begin_ = 0;     // where the current line begins in buffer_
  std::size_t nextLine_ = 0;  // where the line after it begins
  std::size_t filled_ = 0;    // bytes of the run in buffer_
};

bool before(const RunCursor& a, const RunCursor& b) {
  if (a.key != b.key) return a.key < b.key;
  return compareLines(a.line, a.length, b.line, b.length, 8) < 0;
}

// A tournament over the cursors: each inner node keeps the cursor that lost the match there,
// node 0 the overall winner, the cursor with the least line. When the winner moves on, only
// the matches on its way to the top are played again: one comparison per level, where a heap
// needs two.
class LoserTree {
 public:
  explicit LoserTree(std::vector<RunCursor>& cursors)
      : cursors_(cursors), done_(cursors.size()), losers_(cursors.size()) {
    for (std::size_t i = 0; i < cursors_.size(); ++i) done_[i] = !cursors_[i].advance();
    losers_[0] = winnerBelow(1);
  }

  // The cursor with the least line; null when every run is used up.
  RunCursor* winner() {
    std::size_t w = losers_[0];
    return done_[w] ? nullptr : &cursors_[w];
  }

  // The winner to its next line, and the matches on its way up played again.
  void advanceWinner() {
    std::size_t w = losers_[0];
    done_[w] = !cursors_[w].advance();
    for (std::size_t node = (w + cursors_.size()) / 2; node >= 1; node /= 2) {
      if (beats(losers_[node], w)) std::swap(losers_[node], w);
    }
    losers_[0] = w;
  }

 private:
  // Leaves are the nodes size()..2 size()-1, leaf i for cursor i.
  std::size_t winnerBelow(std::size_t node) {
    if (node >= cursors_.size()) return node - cursors_.size();
    std::size_t a = winnerBelow(2 * node);
    std::size_t b = winnerBelow(2 * node + 1);
    if (beats(b, a)) std::swap(a, b);
    losers_[node] = b;
    return a;
  }

  // A used-up run loses to every other.
  bool beats(std::size_t a, std::size_t b) const {
    if (done_[a]) return false;
    if (done_[b]) return true;
    return before(cursors_[a], cursors_[b]);
  }

  std::vector<RunCursor>& cursors_;
  std::vector<char> done_;  // the cursor's run is used up
  std::vector<std::size_t> losers_;
};

void mergeGroup(RunFile& file, const RunSegment* runs, std::size_t count, std::size_t bufferBytes,
                FileWriter& output) {
  std::vector<RunCursor> cursors;
  cursors.reserve(count);
  for (std::size_t i = 0; i < count; ++i) cursors.emplace_back(file, runs[i], bufferBytes);
  LoserTree tree(cursors);
  while (RunCursor* least = tree.winner()) {
    least->writeLine(output);
    tree.advanceWinner();
  }
}

}  // namespace

void mergeRuns(std::unique_ptr<RunFile> file, std::vector<RunSegment> runs,
               const SortMemory& memory, const SortOptions& options, FileSystem& fs,
               FileWriter& output) {
  std::size_t fanIn = memory.fanIn();
  while (runs.size() > fanIn) {
    std::size_t bufferBytes = memory.mergeBufferBytes(fanIn);
    auto next = std::make_unique<RunFile>(options, bufferBytes, fs);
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
