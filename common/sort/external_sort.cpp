// The sort filter in three steps: the input is cut into lines and gathered into runs as large as
// the memory bound allows; each run is ordered in memory and written to the run file; the runs
// are merged into the output. Input that fits one run goes straight to the output.

#include "common/sort/external_sort.h"

#include <cerrno>
#include <memory>
#include <new>
#include <system_error>

#include "common/sort/file_writer.h"
#include "common/sort/input_lines.h"
#include "common/sort/output_file.h"
#include "common/sort/run_file.h"
#include "common/sort/sort_failure.h"
#include "common/sort/sort_runs.h"

namespace shelfmark {

namespace {

// The runs of the input, each ordered, in one run file.
struct Runs {
  std::unique_ptr<RunFile> file;
  std::vector<RunSegment> segments;
};

// Gathers the input into runs; the lines of input that fits one run go straight to `output`.
Runs formRuns(InputLines& input, RunArena& arena, const SortMemory& memory,
              const SortOptions& options, FileSystem& fs, FileWriter& output) {
  Runs runs;
  LineView line;
  while (input.next(line)) {
    if (arena.add(line)) continue;
    if (!runs.file) runs.file = std::make_unique<RunFile>(options, memory.chunkBytes(), fs);
    runs.segments.push_back(writeRun(arena, *runs.file));
    arena.addToEmpty(line);
  }
  if (!runs.file) {
    arena.writeOrdered(output);
  } else if (!arena.empty()) {
    runs.segments.push_back(writeRun(arena, *runs.file));
  }
  arena.release();
  if (runs.file) runs.file->writer().setBuffer(0);
  return runs;
}

void sortInto(const std::string& inputPath, OutputFile& output, const SortOptions& options,
              FileSystem& fs) {
  SortMemory memory(options.memoryBytes);
  InputLines input(inputPath, memory.chunkBytes(), options.threads > 1, fs);
  output.writer().setBuffer(memory.chunkBytes());
  RunArena arena(memory.arenaBytes(), options.threads);
  Runs runs = formRuns(input, arena, memory, options, fs, output.writer());
  if (runs.file) {
    mergeRuns(std::move(runs.file), std::move(runs.segments), memory, options, fs, output.writer());
  }
  output.finish();
}

}  // namespace

SortResult sortFile(const std::string& inputPath, const std::string& outputPath,
                    const SortOptions& requested, FileSystem& fs) {
  SortOptions options = requested;
  if (options.runFolder.empty()) options.runFolder = parentFolder(outputPath);
  OutputFile output(outputPath, inputPath, options, fs);
  try {
    output.create();
    sortInto(inputPath, output, options, fs);
    output.putInPlace();
    return {};
  } catch (const SortFailure& failure) {
    output.discard();
    return {failure.status, failure.error};
  } catch (const std::bad_alloc&) {
    output.discard();
    return {SortStatus::outOfMemory, ENOMEM};
  } catch (const std::system_error& failure) {  // no thread for reading ahead or writing behind
    output.discard();
    return {SortStatus::outOfMemory, failure.code().value()};
  }
}

}  // namespace shelfmark
