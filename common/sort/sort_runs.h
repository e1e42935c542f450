#pragma once
// The memory of the sort filter: the runs gathered and ordered in memory, and their merge.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/files/file_system.h"
#include "common/sort/external_sort.h"
#include "common/sort/file_writer.h"
#include "common/sort/input_lines.h"
#include "common/sort/run_file.h"

namespace shelfmark {

// How the memory bound is shared out. While runs are gathered: two input chunks (one of them
// being read ahead), the run arena and the two buffers of the run file or the output; while runs
// are merged: one buffer per run and the output's.
class SortMemory {
 public:
  explicit SortMemory(std::size_t bytes);
  std::size_t chunkBytes() const;
  std::size_t arenaBytes() const { return bytes_ - 3 * chunkBytes(); }
  // The most runs merged at once: enough that each keeps a buffer of useful size.
  std::size_t fanIn() const;
  std::size_t mergeBufferBytes(std::size_t runs) const;

 private:
  std::size_t bytes_;
};

// A line in the arena: its first eight folded bytes as the key of the first comparison, then
// where its bytes are.
struct LineRef {
  std::uint64_t key;
  std::uint32_t offset;  // of its first byte in the arena
  std::uint32_t length;  // without its line feed
};

// One run: the lines side by side from the front of one block of memory, their LineRefs from
// its back, until the two meet.
class RunArena {
 public:
  // A large run is ordered in parts on up to `threads` threads.
  RunArena(std::size_t bytes, unsigned threads);

  bool add(const LineView& line);         // false when the arena is full
  void addToEmpty(const LineView& line);  // a line longer than the arena makes it grow
  bool empty() const { return count_ == 0; }
  void writeOrdered(FileWriter& writer);  // the lines in order; the arena is empty after it
  void release();                         // the memory goes back

 private:
  char* text() { return reinterpret_cast<char*>(slots_.get()); }
  LineRef* refs() { return slots_.get() + slotCount_ - count_; }

  std::unique_ptr<LineRef[]> slots_;  // text from the front, LineRefs from the back
  std::size_t slotCount_ = 0;         // sixteen-byte slots in slots_
  std::size_t textBytes_ = 0;         // bytes of text at the front
  std::size_t count_ = 0;             // lines held
  unsigned threads_;
};

// Orders the arena and writes it to the run file as its next run.
RunSegment writeRun(RunArena& arena, RunFile& file);

// Merges the runs into `output`, first into fewer runs through further run files in
// options.runFolder when there are more than can be merged at once.
void mergeRuns(std::unique_ptr<RunFile> file, std::vector<RunSegment> runs,
               const SortMemory& memory, const SortOptions& options, FileSystem& fs,
               FileWriter& output);

}  // namespace shelfmark
