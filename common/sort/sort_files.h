#pragma once
// The files of the sort filter: the input cut into lines, the output written under a temporary
// name and put in place when complete, and the run file. Every call goes through FileSystem;
// a failure is raised as SortFailure and becomes the SortResult of sortFile.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/files/file_system.h"
#include "common/files/record_line.h"
#include "common/sort/external_sort.h"

namespace shelfmark {

struct SortFailure {
  SortStatus status;
  int error;  // errno
};

// One line of the input, its line feed included.
struct LineView {
  const char* data = nullptr;
  std::size_t length = 0;
};

// Buffered writing to an open file, so that the sort makes few large writes. Writing behind, a
// full buffer is written by a thread of the writer's own, which lives as long as the writer,
// while the sort fills the other buffer; else the one buffer is written where it is full.
class FileWriter {
 public:
  FileWriter(FileSystem& fs, SortStatus failure, bool writeBehind)
      : fs_(fs), failure_(failure), writeBehind_(writeBehind) {}
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void attach(int fd) { fd_ = fd; }
  void setBuffer(std::size_t bytes);  // both buffers together; flushes first
  void write(const char* data, std::size_t length);
  void flush();    // every byte written; raises the failure of any write
  void abandon();  // after a failure: waits for a write under way, whatever its outcome
  std::int64_t written() const { return handedOver_ + static_cast<std::int64_t>(used_); }

 private:
  void handOver();      // the filled buffer goes to the writing thread, or to the file
  void waitForWrite();  // raises the failure of the write under way
  void writeSpare();    // the writing thread's work: each buffer handed over, as it comes
  void writeAll(const char* data, std::size_t length);

  FileSystem& fs_;
  SortStatus failure_;           // what a failed write other than a full disk is
  bool writeBehind_;             // a thread writes while the sort fills the other buffer
  int fd_ = -1;                  // the file written
  std::vector<char> buffer_;     // bytes not yet handed over
  std::vector<char> spare_;      // the buffer being written, or free
  std::size_t used_ = 0;         // bytes of buffer_ in use
  std::int64_t handedOver_ = 0;  // bytes handed to the writing thread or written

  // Between the sort and the writing thread, under mutex_.
  std::thread thread_;                 // started by the first buffer handed over
  std::mutex mutex_;                   // guards the four below
  std::condition_variable turn_;       // a buffer handed over, written, or the end
  std::size_t spareLength_ = 0;        // bytes of spare_ to be written; 0 when it is free
  bool ending_ = false;                // the writer is going away
  std::optional<SortFailure> failed_;  // the failure of the last write, not yet raised
};

// The lines of the input file up to its end of data, read in large chunks, the next one read
// ahead on a thread of its own where the sort may use one. A last line without line end is
// given one.
class InputLines {
 public:
  InputLines(const std::string& path, std::size_t chunkBytes, bool readingAhead, FileSystem& fs);
  ~InputLines();
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line; false at the end of data, when the chunk's memory is given back too.
  bool next(LineView& line);

 private:
  bool fill();       // the next chunk; false at the end of data
  bool finish();     // gives the memory back; false
  void readAhead();  // starts reading the next chunk into spare_ on a second thread
  std::size_t readChunk(std::vector<char>& into);

  FileSystem& fs_;
  bool readingAhead_;
  int fd_ = -1;
  std::vector<char> chunk_;           // the bytes read
  std::vector<char> spare_;           // the chunk being read ahead, when reading ahead
  std::future<std::size_t> reading_;  // the read into spare_, its byte count
  std::size_t begin_ = 0;             // the first byte of chunk_ not yet handed out
  std::size_t end_ = 0;               // the end of the data in chunk_
  bool endOfData_ = false;            // the file's end or its Control-Z has been read
  std::string pending_;               // a line begun in an earlier chunk
  bool pendingHandedOut_ = false;     // pending_ was the last line handed out
  bool finished_ = false;             // the end of data has been reported
};

// The output under a temporary name in its own folder, so that the name of the output never
// holds a half-sorted file, and a sort that fails leaves none there.
class OutputFile {
 public:
  OutputFile(std::string path, std::string inputPath, const SortOptions& options, FileSystem& fs);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void create();
  FileWriter& writer() { return writer_; }
  void finish();      // everything written and the file closed
  void putInPlace();  // the temporary file takes the output's name
  void discard();     // after a failure: no file left under either name

 private:
  std::string path_;       // the output's name
  std::string inputPath_;  // never removed, even when it is the output too
  std::string tempPath_;   // the file being written
  long processId_;         // in its name
  FileSystem& fs_;
  FileWriter writer_;
  int fd_ = -1;
  bool placed_ = false;
};

// A part of the run file holding one ordered run.
struct RunSegment {
  std::int64_t offset = 0;
  std::int64_t length = 0;
};

// The runs, one after the other in one file under the run folder. The file's name is removed
// as soon as it is open, so the file goes when it is closed or the process ends.
class RunFile {
 public:
  // In options.runFolder, written behind where options.threads allow.
  RunFile(const SortOptions& options, std::size_t bufferBytes, FileSystem& fs);
  ~RunFile();
  RunFile(const RunFile&) = delete;
  RunFile& operator=(const RunFile&) = delete;

  FileWriter& writer() { return writer_; }
  // The run written through writer() since the last call.
  RunSegment endRun();
  // Up to `count` bytes from `offset`; fewer only at the end of the file.
  std::size_t read(std::int64_t offset, char* into, std::size_t count);
  // The bytes from..to have been read for the last time: their pages go back to the system at
  // once, where the output of the merge takes them up again, instead of fresh ones. Returns
  // where the bytes given back end (whole pages only).
  std::int64_t release(std::int64_t from, std::int64_t to);

 private:
  FileSystem& fs_;
  FileWriter writer_;
  int fd_ = -1;
  std::int64_t runStart_ = 0;  // where the run being written begins
  std::string leftName_;       // the file's name when it could not be removed at once
};

}  // namespace shelfmark
