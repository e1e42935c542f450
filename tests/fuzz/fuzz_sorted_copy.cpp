// The check before a file is replaced by its sorted copy, against the rule written the plain
// way: the copy holds every line of the original (bytes after a Control-Z included; only a
// Control-Z that ends the file, with the line ends after it, may be missing) and is in order.
// The copy is the input's own, or the original sorted and then perhaps spoilt by one change.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/records/sorted_copy.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/reference_lines.h"

namespace shelfmark::fuzzing {
namespace {

std::string sortedCopyOf(const std::string& original, FuzzedDataProvider& data) {
  std::vector<std::string> lines = linesToKeep(original);
  referenceSort(lines);
  if (!lines.empty()) {
    const std::size_t at = data.ConsumeIntegralInRange<std::size_t>(0, lines.size() - 1);
    switch (data.ConsumeIntegralInRange<int>(0, 4)) {
      case 0:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 1:
        std::swap(lines[at], lines[data.ConsumeIntegralInRange<std::size_t>(0, lines.size() - 1)]);
        break;
      case 2:
        lines[at][0] = static_cast<char>(data.ConsumeIntegral<std::uint8_t>());
        break;
      default:
        break;  // left whole
    }
  }
  std::string copy;
  for (const std::string& line : lines) copy += line;
  return copy;
}

// The tally fed in pieces of lengths taken from the input.
void tallyInPieces(LineTally& tally, std::string_view bytes, FuzzedDataProvider& data) {
  while (!bytes.empty()) {
    const std::size_t piece = data.ConsumeIntegralInRange<std::size_t>(1, 64);
    tally.add(bytes.substr(0, piece));
    bytes.remove_prefix(std::min(piece, bytes.size()));
  }
  tally.finish();
}

}  // namespace
}  // namespace shelfmark::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace shelfmark;
  using namespace shelfmark::fuzzing;
  FuzzedDataProvider data(bytes, size);
  const bool ownCopy = data.ConsumeBool();
  const std::string original = data.ConsumeRandomLengthString(2000);
  const std::string copy =
      ownCopy ? data.ConsumeRandomLengthString(2000) : sortedCopyOf(original, data);
  const bool holds = referenceCopyHolds(original, copy);
  check(copyHoldsEveryLine(original, copy) == holds, "the check is the rule");
  LineTally before(LineTally::Side::original), after(LineTally::Side::copy);
  tallyInPieces(before, original, data);
  tallyInPieces(after, copy, data);
  check((after.inOrder() && after.sameLines(before)) == holds, "in pieces too");
  return 0;
}
