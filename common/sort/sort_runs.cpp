#include "common/sort/sort_runs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <new>

#include "common/sort/line_collation.h"

namespace shelfmark {

namespace {

constexpr std::size_t leastMemory = 1024;
constexpr std::size_t mostMemory = std::size_t{2} << 30;  // LineRef offsets are 32 bits
constexpr std::size_t slot = sizeof(LineRef);

// Groups of equal keys smaller than this are finished by whole-line comparisons at once.
constexpr std::ptrdiff_t smallGroup = 16;

// Runs of fewer lines are ordered on one thread.
constexpr std::size_t twoParts = 1u << 15;
constexpr std::size_t mostParts = 4;

constexpr auto byKey = [](const LineRef& a, const LineRef& b) { return a.key < b.key; };

// Whether line a sorts before line b. Their keys are no help here: ordering groups of equal
// keys leaves keys of a later depth behind.
bool before(const LineRef& a, const LineRef& b, const char* text) {
  return compareLines(text + a.offset, a.length, text + b.offset, b.length) < 0;
}

void orderLines(LineRef* begin, LineRef* end, const char* text, std::size_t depth);

// Lines whose first depth + 8 bytes are equal when folded: ordered by the next eight bytes,
// unless some of them end here, when only whole lines can tell them apart.
void orderTies(LineRef* begin, LineRef* end, const char* text, std::size_t depth) {
  std::size_t next = depth + 8;
  bool someEnd = std::any_of(begin, end, [&](const LineRef& r) { return r.length <= next; });
  if (someEnd || end - begin < smallGroup) {
    std::sort(begin, end, [&](const LineRef& a, const LineRef& b) {
      return compareLines(text + a.offset, a.length, text + b.offset, b.length, next) < 0;
    });
    return;
  }
  for (LineRef* r = begin; r != end; ++r) r->key = foldedKey(text + r->offset, r->length, next);
  orderLines(begin, end, text, next);
}

// Groups of fewer lines are ordered by key comparisons rather than dealt out by key bytes.
constexpr std::ptrdiff_t smallForBuckets = 64;

// The lines dealt in place into 256 buckets by the key's byte at `shift`; the bucket sizes
// come in `sizes`.
void dealByByte(LineRef* begin, int shift, const std::size_t (&sizes)[256]) {
  LineRef* next[256];
  LineRef* bucketEnd[256];
  LineRef* at = begin;
  for (int b = 0; b < 256; ++b) {
    next[b] = at;
    at += sizes[b];
    bucketEnd[b] = at;
  }
  auto byteOf = [shift](const LineRef& r) { return (r.key >> shift) & 0xff; };
  for (int b = 0; b < 256; ++b) {
    while (next[b] != bucketEnd[b]) {
      LineRef moving = *next[b];
      for (std::size_t to = byteOf(moving); to != static_cast<std::size_t>(b);
           to = byteOf(moving)) {
        std::swap(moving, *next[to]++);
      }
      *next[b]++ = moving;
    }
  }
}

// Ordered by key alone, its most significant byte first (the key's bytes above `shift` are
// equal throughout): one pass counts the lines per value of the byte, a second deals them
// into their buckets, and each bucket is ordered by the bytes after it. Far fewer steps than
// comparisons on groups of this size.
void orderByKey(LineRef* begin, LineRef* end, int shift) {
  while (end - begin >= smallForBuckets) {
    if (shift < 0) return;  // the keys are all equal
    std::size_t sizes[256] = {};
    for (const LineRef* r = begin; r != end; ++r) ++sizes[(r->key >> shift) & 0xff];
    if (sizes[(begin->key >> shift) & 0xff] == static_cast<std::size_t>(end - begin)) {
      shift -= 8;  // one value throughout: on to the next byte without dealing
      continue;
    }
    dealByByte(begin, shift, sizes);
    for (std::size_t size : sizes) {
      if (size > 1) orderByKey(begin, begin + size, shift - 8);
      begin += size;
    }
    return;
  }
  std::sort(begin, end, byKey);
}

// Ordered by the keys (the folded bytes depth..depth+8), then each group of equal keys further.
void orderLines(LineRef* begin, LineRef* end, const char* text, std::size_t depth) {
  orderByKey(begin, end, 56);
  for (LineRef* group = begin; group != end;) {
    LineRef* after = group + 1;
    while (after != end && after->key == group->key) ++after;
    if (after - group > 1) orderTies(group, after, text, depth);
    group = after;
  }
}

}  // namespace

// --- SortMemory

SortMemory::SortMemory(std::size_t bytes) : bytes_(std::clamp(bytes, leastMemory, mostMemory)) {}

std::size_t SortMemory::chunkBytes() const {
  return std::clamp<std::size_t>(bytes_ / 32, 256, std::size_t{2} << 20);
}

std::size_t SortMemory::fanIn() const {
  return std::clamp<std::size_t>(bytes_ / (256u << 10), 2, 128);
}

std::size_t SortMemory::mergeBufferBytes(std::size_t runs) const {
  return std::max<std::size_t>(bytes_ / (runs + 1), 256);
}

// --- RunArena

RunArena::RunArena(std::size_t bytes, unsigned threads)
    : slots_(std::make_unique_for_overwrite<LineRef[]>(bytes / slot)),
      slotCount_(bytes / slot),
      threads_(threads) {}

bool RunArena::add(const LineView& line) {
  std::size_t free = (slotCount_ - count_) * slot - textBytes_;
  if (line.length + slot > free) return false;
  std::memcpy(text() + textBytes_, line.data, line.length);
  ++count_;
  std::uint32_t length = static_cast<std::uint32_t>(line.length - 1);
  *refs() = {foldedKey(line.data, length, 0), static_cast<std::uint32_t>(textBytes_), length};
  textBytes_ += line.length;
  return true;
}

void RunArena::addToEmpty(const LineView& line) {
  if (add(line)) return;
  if (line.length >= mostMemory) throw std::bad_alloc();
  std::size_t slots = line.length / slot + 2;
  slots_ = std::make_unique_for_overwrite<LineRef[]>(slots);
  slotCount_ = slots;
  add(line);
}

namespace {

// The lines dealt into buckets by the first byte of their keys in which they differ, and the
// bounds of `parts` parts of about equal size between them: every line of a part sorts before
// every line of the next. Empty when their keys are all equal.
std::vector<LineRef*> dealAndDivide(LineRef* begin, LineRef* end, std::size_t parts) {
  std::ptrdiff_t count = end - begin;
  for (int shift = 56; shift >= 0; shift -= 8) {
    std::size_t sizes[256] = {};
    for (const LineRef* r = begin; r != end; ++r) ++sizes[(r->key >> shift) & 0xff];
    if (sizes[(begin->key >> shift) & 0xff] == static_cast<std::size_t>(count)) continue;
    dealByByte(begin, shift, sizes);
    std::vector<LineRef*> bounds{begin};
    LineRef* at = begin;
    for (std::size_t size : sizes) {
      at += size;
      std::ptrdiff_t wanted =
          count * static_cast<std::ptrdiff_t>(bounds.size()) / static_cast<std::ptrdiff_t>(parts);
      if (bounds.size() < parts && at - begin >= wanted) {
        bool lastNearer = std::abs(at - size - begin - wanted) < std::abs(at - begin - wanted);
        bounds.push_back(lastNearer && at - size > bounds.back() ? at - size : at);
      }
    }
    bounds.push_back(end);
    return bounds;
  }
  return {};
}

// Lines of equal keys throughout: two halves ordered side by side, merged as they are written.
void writeMergingHalves(LineRef* begin, LineRef* end, const char* lines, FileWriter& writer) {
  LineRef* middle = begin + (end - begin) / 2;
  auto firstHalf = std::async(std::launch::async, [&] { orderLines(begin, middle, lines, 0); });
  orderLines(middle, end, lines, 0);
  firstHalf.get();
  LineRef* a = begin;
  LineRef* b = middle;
  while (a != middle || b != end) {
    bool takeA = b == end || (a != middle && !before(*b, *a, lines));
    const LineRef& r = takeA ? *a++ : *b++;
    if (a + 8 < middle) __builtin_prefetch(lines + a[8].offset);
    if (b + 8 < end) __builtin_prefetch(lines + b[8].offset);
    writer.write(lines + r.offset, r.length + 1);
  }
}

}  // namespace

// A large run is divided by its leading key bytes into parts, one per thread the sort may use
// (at most four), each ordered on a thread of its own, so that the run is in order from end to
// end and is written without comparisons.
void RunArena::writeOrdered(FileWriter& writer) {
  LineRef* begin = refs();
  LineRef* end = begin + count_;
  const char* lines = text();
  std::size_t parts = count_ >= twoParts ? std::clamp<std::size_t>(threads_, 1, mostParts) : 1;
  std::vector<LineRef*> bounds =
      parts > 1 ? dealAndDivide(begin, end, parts) : std::vector{begin, end};
  if (bounds.empty()) {
    writeMergingHalves(begin, end, lines, writer);
  } else {
    std::vector<std::future<void>> others;
    for (std::size_t i = 0; i + 2 < bounds.size(); ++i) {
      others.push_back(std::async(std::launch::async,
                                  [&, i] { orderLines(bounds[i], bounds[i + 1], lines, 0); }));
    }
    orderLines(bounds[bounds.size() - 2], end, lines, 0);
    for (std::future<void>& part : others) part.get();
    for (const LineRef* r = begin; r != end; ++r) {
      if (r + 16 < end) __builtin_prefetch(lines + r[16].offset);
      writer.write(lines + r->offset, r->length + 1);
    }
  }
  count_ = 0;
  textBytes_ = 0;
}

void RunArena::release() {
  slots_.reset();
  slotCount_ = 0;
  count_ = 0;
  textBytes_ = 0;
}

RunSegment writeRun(RunArena& arena, RunFile& file) {
  arena.writeOrdered(file.writer());
  return file.endRun();
}

}  // namespace shelfmark
