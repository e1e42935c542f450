#include "common/files/record_file_stream.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/files/file_failure.h"
#include "common/files/record_line.h"
#include "common/numbers/number_layout.h"
#include "common/numbers/number_scan.h"
#include "common/run_failure.h"

namespace shelfmark {

namespace {

// The characters that end a run of ordinary characters inside a field.
struct StopTable {
  bool stops[256] = {};
  explicit StopTable(std::string_view characters) {
    for (char c : characters) stops[static_cast<unsigned char>(c)] = true;
  }
  bool operator()(char c) const { return stops[static_cast<unsigned char>(c)]; }
};

// An unquoted text runs to a comma or a carriage return; line feeds and character 0 are dropped.
const StopTable plainTextStops(std::string_view(",\r\n\0", 4));
// A number runs to a blank, a comma or a carriage return; line feeds are dropped.
const StopTable numberStops(" ,\r\n");

// The quote scan looks at the buffer a block at a time.
constexpr std::size_t blockSize = 16;

// A usual text is copied in one of these lengths, whatever its own: a copy of a fixed length is
// a few moves, where a copy of the field's own length branches on it, and the fields of a column
// differ in length from record to record. Any string holds the first without an allocation.
constexpr std::size_t shortCopy = 15;
constexpr std::size_t longCopy = 32;

// Reading may look this far past the data: the rest of a block, or of a fixed-length copy.
constexpr std::size_t readAhead = std::max(blockSize, longCopy);

// The closing quote, or `stop`, a block at a time: a loop over single characters stumbles at
// the end of every field of a different length.
#if defined(__SSE2__)
const char* findQuote(const char* p, const char* stop) {
  const __m128i quotes = _mm_set1_epi8('"');
  for (; p < stop; p += blockSize) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quotes)));
    if (found != 0) {
      const char* quote = p + std::countr_zero(found);
      return quote < stop ? quote : stop;
    }
  }
  return stop;
}
#else
const char* findQuote(const char* p, const char* stop) {
  const void* quote = std::memchr(p, '"', static_cast<std::size_t>(stop - p));
  return quote == nullptr ? stop : static_cast<const char*>(quote);
}
#endif

std::string& textIn(Value& value) {
  std::string* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : value.emplace<std::string>();
}

// The text from `start` to `end` into `value`, copied in a fixed length where it is short
// enough; what the copy took beyond `end` is cut off again.
void assignText(Value& value, const char* start, const char* end) {
  std::string& text = textIn(value);
  const auto length = static_cast<std::size_t>(end - start);
  text.clear();
  if (length <= shortCopy) {
    text.append(start, shortCopy);
  } else if (length <= longCopy) {
    text.reserve(longCopy);  // a text this long needs an allocation anyway
    text.append(start, longCopy);
  } else {
    text.append(start, length);
  }
  text.erase(length);
}

// After a quoted text or a number in the buffer: the position after its comma, or after its
// carriage return and line feed; null when anything else follows or the data ends first.
const char* afterFieldEnd(const char* p, const char* stop) {
  if (p < stop && *p == ',') return p + 1;
  if (p + 1 < stop && p[0] == '\r' && p[1] == '\n') return p + 2;
  return nullptr;
}

// The usual text field at `field`: a quoted text whole in the buffer with the comma or the line
// end after it. The position after it, with `close` at its closing quote; null for anything
// else, which the general rules then read.
const char* cutQuotedText(const char* field, const char* stop, const char*& close) {
  if (field >= stop || *field != '"') return nullptr;
  close = findQuote(field + 1, stop);
  return afterFieldEnd(close + 1, stop);
}

// The usual number field at `field`: up to seven digits and nothing else (a count, a zip code),
// whole in the buffer with the comma or the line end after it. Such a number is exactly a
// single. The position after it; null for anything else, which the general rules then read.
const char* cutWholeNumber(const char* field, const char* stop, float& number) {
  constexpr int digitsExactInSingle = 7;
  const char* p = field;
  std::int32_t digits = 0;
  for (; p < stop && *p >= '0' && *p <= '9' && p - field < digitsExactInSingle; ++p) {
    digits = digits * 10 + (*p - '0');
  }
  if (p == field) return nullptr;
  number = static_cast<float>(digits);
  return afterFieldEnd(p, stop);
}

}  // namespace

RecordFile::RecordFile(FileSystem& fs, int fd, FileMode mode, std::int64_t start)
    : fs_(fs), fd_(fd), mode_(mode), written_(start) {
  FileStatus status;
  if (fs_.fstat(fd_, status) == 0) identity_ = status.identity;
  if (mode_ == FileMode::input) {
    in_ = std::make_unique<char[]>(bufferSize + readAhead);  // zeroed, the read-ahead too
  } else {
    out_.reserve(bufferSize + bufferSize / 4);
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) fs_.close(fd_);
}

// ---- Reading -----------------------------------------------------------------------------

bool RecordFile::fill() {
  if (dataEnded_) return false;
  pos_ = 0;
  end_ = 0;
  const std::int64_t n = fs_.read(fd_, in_.get(), bufferSize);
  if (n < 0) raiseFileFailure(errno, FileStep::transfer);
  if (n == 0) {
    dataEnded_ = true;
    return false;
  }
  end_ = static_cast<std::size_t>(n);
  // The data ends at the first Control-Z; whatever follows it is never read.
  if (const void* z = std::memchr(in_.get(), controlZ, end_)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(z) - in_.get());
    dataEnded_ = true;
  }
  return end_ > 0;
}

void RecordFile::skipBlanks() {
  while (haveData() && in_[pos_] == ' ') ++pos_;
}

void RecordFile::consumeLineFeed() {
  if (haveData() && in_[pos_] == '\n') ++pos_;
}

// After a quoted text or a number: blanks, then a comma, or a carriage return with the line
// feed after it. Any other character is left to begin the next field.
void RecordFile::endField() {
  skipBlanks();
  if (!haveData()) return;
  if (in_[pos_] == ',') {
    ++pos_;
  } else if (in_[pos_] == '\r') {
    ++pos_;
    consumeLineFeed();
  }
}

void RecordFile::readFields(std::span<const ItemKind> kinds, std::vector<Value>& values) {
  values.resize(kinds.size());
  for (std::size_t i = readFieldsInBuffer(kinds, values, 0); i < kinds.size();) {
    readField(kinds[i], values[i]);
    i = readFieldsInBuffer(kinds, values, i + 1);
  }
}

// The fields from `first` on, at full speed, as long as each is a usual one that lies whole in
// the buffer; the index of the first field left to the general rules.
std::size_t RecordFile::readFieldsInBuffer(std::span<const ItemKind> kinds,
                                           std::vector<Value>& values, std::size_t first) {
  const char* const data = in_.get();
  const char* const stop = data + end_;
  const char* field = data + pos_;
  std::size_t i = first;
  for (; i < kinds.size(); ++i) {
    const char* next;
    if (kinds[i] == ItemKind::Text) {
      const char* close;
      next = cutQuotedText(field, stop, close);
      if (next == nullptr) break;
      assignText(values[i], field + 1, close);
    } else {
      float number;
      next = cutWholeNumber(field, stop, number);
      if (next == nullptr) break;
      values[i] = number;
    }
    field = next;
  }
  pos_ = static_cast<std::size_t>(field - data);
  return i;
}

void RecordFile::readField(ItemKind kind, Value& value) {
  skipBlanks();
  if (!haveData()) throw RunFailure(message::inputPastEnd);
  if (kind == ItemKind::Number) {
    value = readNumber();
    return;
  }
  // The caller's string is reused, so that a reading loop does not allocate per field.
  std::string& text = textIn(value);
  text.clear();
  if (in_[pos_] == '"') {
    readQuotedText(text);
  } else {
    readPlainText(text);
  }
}

// Everything up to the next double quote is the text: commas, blanks and line ends too.
void RecordFile::readQuotedText(std::string& text) {
  ++pos_;
  while (haveData()) {
    const char* start = in_.get() + pos_;
    const char* stop = in_.get() + end_;
    const char* quote = findQuote(start, stop);
    text.append(start, static_cast<std::size_t>(quote - start));
    pos_ = static_cast<std::size_t>(quote - in_.get());
    if (quote < stop) {
      ++pos_;
      endField();
      return;
    }
  }
}

void RecordFile::readPlainText(std::string& text) {
  while (haveData()) {
    const char* start = in_.get() + pos_;
    const char* stop = in_.get() + end_;
    const char* p = start;
    while (p < stop && !plainTextStops(*p)) ++p;
    text.append(start, static_cast<std::size_t>(p - start));
    pos_ = static_cast<std::size_t>(p - in_.get());
    if (p == stop) continue;
    const char c = in_[pos_++];
    if (c == ',') break;
    if (c == '\r') {
      consumeLineFeed();
      break;
    }
    // A line feed is dropped, and a carriage return directly after it with it.
    if (c == '\n' && haveData() && in_[pos_] == '\r') ++pos_;
  }
  text.erase(text.find_last_not_of(' ') + 1);
}

float RecordFile::readNumber() {
  numberField_.clear();
  while (haveData()) {
    const char* start = in_.get() + pos_;
    const char* stop = in_.get() + end_;
    const char* p = start;
    while (p < stop && !numberStops(*p)) ++p;
    numberField_.append(start, static_cast<std::size_t>(p - start));
    pos_ = static_cast<std::size_t>(p - in_.get());
    if (p == stop) continue;
    if (*p != '\n') break;
    ++pos_;
  }
  endField();
  // A field that does not begin with a number (a quoted text, a word) is 0, without complaint.
  const NumberScan scan = scanNumber(numberField_);
  if (scan.overflow) throw RunFailure(message::overflow);
  return scan.length == 0 ? 0.0f : scan.value;
}

// ---- Writing -----------------------------------------------------------------------------

// A double quote would end the field early and shift every later field of the file, so it is
// stored as an apostrophe.
void RecordFile::appendTextField(const std::string& text) {
  out_ += '"';
  const std::size_t start = out_.size();
  out_ += text;
  std::replace(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(), '"', '\'');
  out_ += '"';
}

void RecordFile::endRecordLine() {
  out_ += recordLineEnd;
  recordEnds_.push_back(out_.size());
  if (out_.size() >= bufferSize) flush();
}

void RecordFile::writeRecord(std::span<const Value> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out_ += ',';
    if (const std::string* text = std::get_if<std::string>(&items[i])) {
      appendTextField(*text);
    } else {
      out_ += fileNumberText(numberOf(items[i]));
    }
  }
  endRecordLine();
}

void RecordFile::endUnfinishedLine(std::string_view lineEnd) {
  out_ += lineEnd;
  recordEnds_.push_back(out_.size());
}

void RecordFile::flush() {
  const WriteResult result = writeAll(fs_, fd_, out_);
  if (result.error != 0) failWrite(result.written, result.error);
  written_ += static_cast<std::int64_t>(out_.size());
  out_.clear();
  recordEnds_.clear();
}

// Whatever the cause: half a line left by a damaged disk or a pulled stick reads later as a
// whole record just as one left by a full disk does.
void RecordFile::failWrite(std::size_t sent, int error) {
  cutBackToLastWholeLine(sent);
  out_.clear();
  recordEnds_.clear();
  raiseFileFailure(error, FileStep::transfer);
}

// Half a record line on the disk would later read as a whole record with a shortened last
// field, so the file ends after the last record line that reached the disk whole.
void RecordFile::cutBackToLastWholeLine(std::size_t sent) {
  std::size_t whole = 0;
  for (std::size_t end : recordEnds_) {
    if (end <= sent) whole = end;
  }
  const std::int64_t cut = written_ + static_cast<std::int64_t>(whole);
  fs_.ftruncate(fd_, cut);  // a device (no file to cut) refuses; nothing more can be done
  fs_.seek(fd_, cut);
  written_ = cut;
}

void RecordFile::close() {
  int error = 0;
  if (mode_ != FileMode::input) {
    try {
      flush();
    } catch (...) {
      fs_.close(std::exchange(fd_, -1));
      throw;
    }
    // Only after the sync has the data reached the diskette (or stick) that may be pulled next.
    if (fs_.fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
  }
  if (fs_.close(std::exchange(fd_, -1)) != 0 && error == 0) error = errno;
  if (error != 0) raiseFileFailure(error, FileStep::transfer);
}

}  // namespace shelfmark
