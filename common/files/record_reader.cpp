#include "common/files/record_reader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/files/file_failure.h"
#include "common/files/record_line.h"
#include "common/numbers/number_scan.h"
#include "common/run_failure.h"

namespace shelfmark {

namespace {

// The syntax of a field, read from the bytes at hand. A field that reaches the end of those bytes
// while more data follows is not read: the reader keeps its bytes, reads more after them and
// reads it again. So every rule is written once, over bytes in memory, and a field is read where
// it lies in the buffer, as nearly every one is.

// The rules of the usual field are inlined into the reading loop ([[gnu::always_inline]]) and the
// rare ones kept out of it ([[gnu::noinline]]): left to the compiler, which rules it inlined moved
// the reading speed by a fifth from one change of this file to the next.

// The bytes at hand, up to `stop`; `dataEnds` when no more follow them.
struct AtHand {
  const char* stop;
  bool dataEnds;
};

// What a rule gives back for a field that runs on past the bytes at hand.
constexpr const char* runsOn = nullptr;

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
[[gnu::always_inline]] inline const char* findQuote(const char* p, const char* stop) {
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
[[gnu::always_inline]] inline const char* findQuote(const char* p, const char* stop) {
  const void* quote = std::memchr(p, '"', static_cast<std::size_t>(stop - p));
  return quote == nullptr ? stop : static_cast<const char*>(quote);
}
#endif

std::string& textIn(Value& value) {
  std::string* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : value.emplace<std::string>();
}

// The text from `start` to `end` into `text`, copied in a fixed length where it is short
// enough; what the copy took beyond `end` is cut off again.
[[gnu::always_inline]] inline void assignText(std::string& text, const char* start,
                                              const char* end) {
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

[[gnu::always_inline]] inline const char* skipBlanks(const char* p, const char* stop) {
  while (p < stop && *p == ' ') ++p;
  return p;
}

// After a quoted text or a number: blanks, then a comma, or a carriage return with the line
// feed after it. Any other character is left to begin the next field.
[[gnu::always_inline]] inline const char* pastFieldEnd(const char* p, AtHand bytes) {
  if (p < bytes.stop && *p == ',') return p + 1;  // the usual end, straight after the field
  p = skipBlanks(p, bytes.stop);
  if (p == bytes.stop) return bytes.dataEnds ? p : runsOn;
  if (*p == ',') return p + 1;
  if (*p != '\r') return p;
  if (++p == bytes.stop) return bytes.dataEnds ? p : runsOn;
  return *p == '\n' ? p + 1 : p;
}

// Everything from `p` (after the opening quote) up to the next double quote is the text:
// commas, blanks and line ends too.
[[gnu::always_inline]] inline const char* readQuotedText(const char* p, AtHand bytes,
                                                         std::string& text) {
  const char* quote = findQuote(p, bytes.stop);
  assignText(text, p, quote);  // taken again when the field runs on
  if (quote < bytes.stop) return pastFieldEnd(quote + 1, bytes);
  return bytes.dataEnds ? quote : runsOn;  // the data ends inside the text
}

// An unquoted text runs to a comma or a carriage return, its blanks at the end cut off.
[[gnu::noinline]] const char* readPlainText(const char* p, AtHand bytes, std::string& text) {
  text.clear();
  for (;;) {
    const char* start = p;
    while (p < bytes.stop && !plainTextStops(*p)) ++p;
    text.append(start, static_cast<std::size_t>(p - start));
    if (p == bytes.stop) {
      if (!bytes.dataEnds) return runsOn;
      break;
    }
    const char c = *p++;
    if (c == ',') break;
    if ((c == '\r' || c == '\n') && p == bytes.stop && !bytes.dataEnds) return runsOn;
    if (c == '\r') {
      if (p < bytes.stop && *p == '\n') ++p;
      break;
    }
    // A line feed is dropped, and a carriage return directly after it with it.
    if (c == '\n' && p < bytes.stop && *p == '\r') ++p;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return p;
}

// Where the characters of a number end: at a blank, a comma, a carriage return or a line feed, or
// at `stop`.
const char* numberEnd(const char* p, const char* stop) {
  while (p < stop && !numberStops(*p)) ++p;
  return p;
}

// The rest of a number's characters, `before` and those from the line feed at `p` on, into
// `gathered`, the line feeds dropped; where they end.
[[gnu::noinline]] const char* gatherOverLineFeeds(const char* p, const char* stop,
                                                  std::string_view before, std::string& gathered) {
  gathered.assign(before);
  while (p < stop && *p == '\n') {
    const char* start = ++p;
    p = numberEnd(p, stop);
    gathered.append(start, static_cast<std::size_t>(p - start));
  }
  return p;
}

// A number runs to a blank, a comma or a carriage return; line feeds are dropped. A count or a
// zip code, up to seven digits and nothing else, is exactly a single, taken from its digits as
// they are passed; any other form is scanned. A field that does not begin with a number (a
// quoted text, a word) is 0, without complaint.
[[gnu::always_inline]] inline const char* readNumber(const char* p, AtHand bytes, Value& value,
                                                     std::string& gathered) {
  constexpr std::ptrdiff_t digitsExactInSingle = 7;
  const char* start = p;
  std::uint32_t digits = 0;  // wraps for a long run of digits, whose value is then scanned
  for (; p < bytes.stop && *p >= '0' && *p <= '9'; ++p) digits = digits * 10 + (*p - '0');
  bool whole = p > start && p - start <= digitsExactInSingle;
  if (p < bytes.stop && !numberStops(*p)) {
    whole = false;
    p = numberEnd(p, bytes.stop);
  }
  std::string_view text(start, static_cast<std::size_t>(p - start));
  if (p < bytes.stop && *p == '\n') {
    whole = false;
    p = gatherOverLineFeeds(p, bytes.stop, text, gathered);
    text = gathered;
  }
  if (p == bytes.stop && !bytes.dataEnds) return runsOn;
  const char* next = pastFieldEnd(p, bytes);
  if (next == runsOn) return runsOn;
  if (whole) {
    value = static_cast<float>(digits);
    return next;
  }
  const NumberScan scan = scanNumber(text);
  if (scan.overflow) throw RunFailure(message::overflow);
  value = scan.length == 0 ? 0.0f : scan.value;
  return next;
}

// One field of `kind` from `p` into `value` (a string there is reused, so that a reading loop
// does not allocate per field); where the next field begins.
[[gnu::always_inline]] inline const char* readField(ItemKind kind, const char* p, AtHand bytes,
                                                    Value& value, std::string& gathered) {
  // The usual field, a quoted text with no blank before it, is looked for first.
  const bool quoted = p < bytes.stop && *p == '"';
  if (!quoted || kind == ItemKind::Number) {
    if (p == bytes.stop || *p == ' ') {
      p = skipBlanks(p, bytes.stop);
      if (p == bytes.stop) {
        if (!bytes.dataEnds) return runsOn;
        throw RunFailure(message::inputPastEnd);
      }
    }
    if (kind == ItemKind::Number) return readNumber(p, bytes, value, gathered);
    if (*p != '"') return readPlainText(p, bytes, textIn(value));
  }
  return readQuotedText(p + 1, bytes, textIn(value));
}

}  // namespace

RecordReader::RecordReader(FileSystem& fs, int fd, std::function<void()> watch)
    : fs_(fs),
      fd_(fd),
      in_(std::make_unique<char[]>(room_ + readSpace() + readAhead)),
      watch_(std::move(watch)) {}

RecordReader::~RecordReader() {
  if (fd_ >= 0) fs_.close(fd_);
}

void RecordReader::readFields(std::span<const ItemKind> kinds, std::vector<Value>& values) {
  values.resize(kinds.size());
  Value* const into = values.data();  // held here, as a text copied in might alias the vector
  const char* p = in_.get() + pos_;
  AtHand bytes{in_.get() + end_, dataEnded_};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const char* next = readField(kinds[i], p, bytes, into[i], gathered_);
    if (next == runsOn) {
      pos_ = static_cast<std::size_t>(p - in_.get());
      next = readFieldOn(kinds[i], into[i]);
      bytes = {in_.get() + end_, dataEnded_};
    }
    p = next;
  }
  pos_ = static_cast<std::size_t>(p - in_.get());
}

// The field at pos_, which runs on past the bytes at hand: read again after more are read.
const char* RecordReader::readFieldOn(ItemKind kind, Value& value) {
  for (;;) {
    readMore();
    const char* next =
        readField(kind, in_.get() + pos_, {in_.get() + end_, dataEnded_}, value, gathered_);
    if (next != runsOn) return next;
  }
}

// The bytes from pos_ on, a field begun in the last read, are moved to the end of the room in
// front of the reads; then the next part of the file is read after them, up to its end or its
// first Control-Z, whatever follows that is never read. A read is bufferSize bytes into the same
// place, so that reads keep to whole pages of the file. A field longer than the room is read on
// until its bytes at hand have doubled at least, so that reading it again from its start after
// each read costs no more in all than reading it a few times.
void RecordReader::readMore() {
  if (dataEnded_) return;
  const std::size_t kept = end_ - pos_;
  if (kept > room_) {
    makeRoom(kept);
  } else {
    std::memmove(in_.get() + room_ - kept, in_.get() + pos_, kept);
  }
  pos_ = room_ - kept;
  char* const fresh = in_.get() + room_;
  const std::size_t wanted = kept > usualRoom ? kept : 1;
  std::size_t got = 0;
  while (got < wanted && !dataEnded_) {
    const std::int64_t n = fs_.read(fd_, fresh + got, readSpace() - got);
    if (n < 0) raiseFileFailure(errno, FileStep::transfer);
    const void* z = std::memchr(fresh + got, controlZ, static_cast<std::size_t>(n));
    got = z != nullptr ? static_cast<std::size_t>(static_cast<const char*>(z) - fresh)
                       : got + static_cast<std::size_t>(n);
    dataEnded_ = n == 0 || z != nullptr;
    end_ = room_ + got;  // whole at every read, so that the watch may throw between them
    countRead(static_cast<std::size_t>(n));
  }
  end_ = room_ + got;
}

void RecordReader::countRead(std::size_t bytes) {
  readSinceWatch_ += bytes;
  if (readSinceWatch_ < watchEvery || !watch_) return;
  readSinceWatch_ = 0;
  watch_();
}

// A room for the `kept` bytes of a field longer than the room, and reads after it as long.
void RecordReader::makeRoom(std::size_t kept) {
  const std::size_t room = std::max(2 * room_, kept);
  auto larger = std::make_unique<char[]>(room + std::max(bufferSize, room) + readAhead);
  std::memcpy(larger.get() + room - kept, in_.get() + pos_, kept);
  in_ = std::move(larger);
  room_ = room;
}

void RecordReader::close() {
  if (fs_.close(std::exchange(fd_, -1)) != 0) raiseFileFailure(errno, FileStep::transfer);
}

}  // namespace shelfmark
