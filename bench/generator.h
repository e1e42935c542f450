#pragma once
// What the benchmarks' data generators share: the same numbers from the same seed on every
// machine, and an output file written in large pieces.

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace shelfmark::bench {

// splitmix64: small, fast and the same on every machine (std:: distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <std::size_t N>
  std::string_view pick(const std::string_view (&words)[N]) {
    return words[below(static_cast<int>(N))];
  }

 private:
  std::uint64_t state_;
};

// The file a generator writes, through a buffer of 1 MiB; a failure to open or close it is
// reported on standard error with its name.
class OutputFile {
 public:
  explicit OutputFile(const char* path) : path_(path), file_(std::fopen(path, "wb")) {
    if (file_ == nullptr) {
      std::perror(path);
      return;
    }
    std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() {
    if (file_ != nullptr) std::fclose(file_);
  }

  std::FILE* get() const { return file_; }
  // Flushed and closed: false (reported) when the last bytes could not be written.
  bool close() {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) std::perror(path_);
    return closed;
  }

 private:
  const char* path_;
  std::vector<char> buffer_ = std::vector<char>(1 << 20);
  std::FILE* file_;
};

}  // namespace shelfmark::bench
