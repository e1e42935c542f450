#pragma once
// The order of the sort filter: each small letter a-z compares as its capital A-Z, every other
// byte by its code, a line that is the beginning of another comes first, and lines that are then
// equal are ordered by their plain bytes, so that the order is total and the same on every run.
// A line is compared without its line feed; a carriage return before it is part of the line.
//
// The comparisons work on eight bytes at a time: a line's folded bytes, read big-endian, compare
// as one unsigned number, so most comparisons of the sort are one integer comparison.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace shelfmark {

// Eight bytes with a-z turned into A-Z, the others unchanged (bytes 128-255 included).
inline std::uint64_t foldEight(std::uint64_t bytes) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highBits = 0x8080808080808080ull;
  std::uint64_t low7 = bytes & ~highBits;
  std::uint64_t atLeastA = low7 + (0x80 - 'a') * ones;  // high bit set where low7 >= 'a'
  std::uint64_t aboveZ = low7 + (0x7f - 'z') * ones;    // high bit set where low7 > 'z'
  std::uint64_t small = atLeastA & ~aboveZ & ~bytes & highBits;
  return bytes - (small >> 2);  // 0x80 >> 2 is 0x20, the distance from 'a' to 'A'
}

inline std::uint64_t loadEight(const char* p) {
  std::uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return bytes;
}

inline std::uint64_t bigEndian(std::uint64_t bytes) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(bytes);
  return bytes;
}

// The folded bytes from..from+8 of a line of `length` bytes as a big-endian number, the bytes
// past the line's end taken as zero. Equal keys say nothing about the rest of the lines.
inline std::uint64_t foldedKey(const char* line, std::size_t length, std::size_t from) {
  if (from >= length) return 0;
  std::size_t count = length - from;
  if (count >= 8) return bigEndian(foldEight(loadEight(line + from)));
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, line + from, count);
  return bigEndian(foldEight(bytes));
}

// Negative, zero or positive as line a sorts before, with or after line b; the first `known`
// bytes of both are known to be equal when folded.
inline int compareLines(const char* a, std::size_t aLength, const char* b, std::size_t bLength,
                        std::size_t known = 0) {
  std::size_t common = aLength < bLength ? aLength : bLength;
  std::size_t i = known < common ? known : common;
  for (; i + 8 <= common; i += 8) {
    std::uint64_t x = foldEight(loadEight(a + i));
    std::uint64_t y = foldEight(loadEight(b + i));
    if (x != y) return bigEndian(x) < bigEndian(y) ? -1 : 1;
  }
  if (i < common) {
    std::uint64_t x = foldedKey(a, common, i);
    std::uint64_t y = foldedKey(b, common, i);
    if (x != y) return x < y ? -1 : 1;
  }
  if (aLength != bLength) return aLength < bLength ? -1 : 1;
  return std::memcmp(a, b, aLength);
}

inline int compareLines(std::string_view a, std::string_view b) {
  return compareLines(a.data(), a.size(), b.data(), b.size());
}

}  // namespace shelfmark
