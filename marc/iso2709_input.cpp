// What YAZ finds wrong in a directory it notes in the record (yaz_record.h); those notes refuse
// the file as a bad leader or directory.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "marc/marc_readers.h"
#include "marc/yaz_record.h"

namespace shelfmark::marc {

namespace {

constexpr char recordTerminator = 0x1D;

// ---- the coding of the text

struct Fault {
  std::string what;
  std::size_t where = 0;  // within the record's bytes, where known
};

std::string hexByte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

bool allUtf8(const MarcRecord& raw) {
  for (const MarcField& field : raw.fields) {
    if (!isWellFormedUtf8(field.value)) return false;
    for (const MarcSubfield& sub : field.subfields) {
      if (!isWellFormedUtf8(sub.value)) return false;
    }
  }
  return true;
}

// Each text of the record in UTF-8; the first byte the coding has no character for, found
// again in the record's bytes for its place, is the fault.
std::optional<Fault> decodeRecord(MarcRecord& record, MarcCoding coding, std::string_view bytes) {
  auto decode = [&](std::string& text, const std::string& label) -> std::optional<Fault> {
    DecodedText decoded = decodeMarcText(text, coding);
    if (decoded.badByte) {
      const std::size_t at = bytes.find(text);
      return Fault{"a byte " + hexByte(static_cast<unsigned char>(text[*decoded.badByte])) +
                       " that " + codingName(coding) + " has no character for, in " + label,
                   at == std::string_view::npos ? 0 : at + *decoded.badByte};
    }
    text = std::move(decoded.text);
    return std::nullopt;
  };
  for (MarcField& field : record.fields) {
    if (auto fault = decode(field.value, "field " + field.tag)) return fault;
    for (MarcSubfield& sub : field.subfields) {
      if (auto fault = decode(sub.value, "field " + field.tag + " $" + sub.code)) return fault;
    }
  }
  return std::nullopt;
}

// ---- the records

bool digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool betweenRecords(char c) {
  return c == '\r' || c == '\n' || c == 0x1A;  // line ends a tool added, a DOS end of file
}

// The bytes of the file from the present record on, read from it a piece at a time: a record
// is never longer than its five digits of length say, so the window stays small.
class ByteWindow {
 public:
  ByteWindow(std::string ahead, std::istream& in) : bytes_(std::move(ahead)), in_(in) {}

  // At least `count` bytes from the present place on, fewer only at the file's end.
  std::string_view ahead(std::size_t count) {
    if (bytes_.size() - start_ < count && in_) {
      bytes_.erase(0, start_);
      start_ = 0;
      const std::size_t have = bytes_.size();
      const std::size_t wanted = std::max(count - have, pieceSize);
      bytes_.resize(have + wanted);
      in_.read(bytes_.data() + have, static_cast<std::streamsize>(wanted));
      bytes_.resize(have + static_cast<std::size_t>(in_.gcount()));
    }
    return std::string_view(bytes_).substr(start_, count);
  }
  void pass(std::size_t count) {
    start_ += count;
    offset_ += count;
  }
  std::size_t offset() const { return offset_; }  // of the present place in the file

 private:
  static constexpr std::size_t pieceSize = 64 * 1024;
  std::string bytes_;
  std::size_t start_ = 0;
  std::size_t offset_ = 0;
  std::istream& in_;
};

class Iso2709Reader {
 public:
  Iso2709Reader(const std::string& name, std::string ahead, std::istream& in)
      : name_(name), window_(std::move(ahead), in) {}

  void readAll(const EachRecord& each) {
    long count = 0;
    for (;;) {
      while (!window_.ahead(1).empty() && betweenRecords(window_.ahead(1).front())) window_.pass(1);
      if (window_.ahead(1).empty()) break;
      each(readOne(++count));
    }
    if (count == 0)
      fail(1, 0, window_.offset() == 0 ? "the file is empty" : "the file holds no record");
  }

 private:
  [[noreturn]] void fail(long record, std::size_t at, const std::string& fault) const {
    throw MarcInputError(name_, record, static_cast<std::int64_t>(at), false, fault);
  }

  // The record's bytes, once its leader is seen to be one and its length is there.
  std::string_view recordBytes(long number) {
    const std::size_t at = window_.offset();
    const std::string_view leader = window_.ahead(leaderLength);
    const bool first = number == 1;
    if (!digits(leader.substr(0, std::min<std::size_t>(5, leader.size())))) {
      fail(number, at,
           first ? "not a MARC record: a leader begins with five digits, the record's length"
                 : "bad leader: its first five characters are not the record's length");
    }
    if (leader.size() < leaderLength) {
      fail(number, at,
           "the record is cut short: " + std::to_string(leader.size()) +
               " bytes are left, fewer than a leader's 24");
    }
    const std::size_t length = std::stoul(std::string(leader.substr(0, 5)));
    if (length <= leaderLength || !digits(leader.substr(12, 5))) {
      fail(number, at, "bad leader: " + std::string(leader));
    }
    if (const std::string problem = leaderProblem(leader); !problem.empty()) {
      fail(number, at + 10, problem);
    }
    const std::string_view bytes = window_.ahead(length);
    if (length > bytes.size()) {
      fail(number, at,
           "the record is cut short: its leader gives " + std::to_string(length) +
               " bytes, the file has " + std::to_string(bytes.size()) + " left");
    }
    if (bytes[length - 1] != recordTerminator) {
      fail(number, at + length - 1,
           "bad leader: the record does not end where its length says (" + std::to_string(length) +
               " bytes)");
    }
    return bytes;
  }

  // The record, in storage kept from the record before.
  ReadRecord& readOne(long number) {
    const std::size_t at = window_.offset();
    const std::string_view bytes = recordBytes(number);
    yaz_marc_reset(marc_.mt);
    if (yaz_marc_read_iso2709(marc_.mt, bytes.data(), static_cast<int>(bytes.size())) <= 0) {
      fail(number, at, "bad leader or directory: YAZ cannot read the record");
    }
    readHeldRecord(marc_, read_.record, notes_);
    if (!notes_.empty()) fail(number, at, "bad leader or directory: " + notes_.front());
    read_.number = number;
    read_.coding = MarcCoding::utf8;
    read_.mislabelled = false;
    decodeText(read_, bytes, at);
    window_.pass(bytes.size());
    return read_;
  }

  void decodeText(ReadRecord& read, std::string_view bytes, std::size_t at) const {
    const char coding = read.record.leaderAt(9);
    if (coding != ' ' && coding != 'a') {
      fail(read.number, at + 9,
           std::string("bad leader: leader/09 is '") + coding +
               "', neither blank (MARC-8) nor 'a' (UTF-8)");
    }
    read.coding = coding == 'a' ? MarcCoding::utf8 : MarcCoding::marc8;
    if (read.coding == MarcCoding::utf8) {
      if (allUtf8(read.record)) return;  // each text is UTF-8 already, as the card wants it
      read.coding = MarcCoding::marc8;
      read.mislabelled = true;
    }
    if (std::optional<Fault> fault = decodeRecord(read.record, read.coding, bytes)) {
      fail(read.number, at + fault->where, fault->what);
    }
  }

  const std::string& name_;
  ByteWindow window_;
  MarcHandle marc_;
  ReadRecord read_;
  std::vector<std::string> notes_;
};

}  // namespace

void readIso2709(const std::string& name, std::string ahead, std::istream& in,
                 const EachRecord& each) {
  Iso2709Reader(name, std::move(ahead), in).readAll(each);
}

}  // namespace shelfmark::marc
