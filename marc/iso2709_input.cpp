// What YAZ finds wrong in a directory it notes in the record (yaz_record.h); those notes refuse
// the file as a bad leader or directory.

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

class Iso2709Reader {
 public:
  Iso2709Reader(const std::string& name, std::string_view bytes) : name_(name), bytes_(bytes) {}

  std::vector<ReadRecord> readAll() {
    std::vector<ReadRecord> records;
    std::size_t at = 0;
    for (;;) {
      while (at < bytes_.size() && betweenRecords(bytes_[at])) ++at;
      if (at >= bytes_.size()) break;
      records.push_back(readOne(static_cast<long>(records.size()) + 1, at));
    }
    if (records.empty())
      fail(1, 0, bytes_.empty() ? "the file is empty" : "the file holds no record");
    return records;
  }

 private:
  [[noreturn]] void fail(long record, std::size_t at, const std::string& fault) const {
    throw MarcInputError(name_, record, static_cast<std::int64_t>(at), false, fault);
  }

  // The record's length from its leader, once the leader is seen to be one.
  std::size_t recordLength(long number, std::size_t at) const {
    const std::string_view rest = bytes_.substr(at);
    const bool first = number == 1;
    if (!digits(rest.substr(0, std::min<std::size_t>(5, rest.size())))) {
      fail(number, at,
           first ? "not a MARC record: a leader begins with five digits, the record's length"
                 : "bad leader: its first five characters are not the record's length");
    }
    if (rest.size() < leaderLength) {
      fail(number, at,
           "the record is cut short: " + std::to_string(rest.size()) +
               " bytes are left, fewer than a leader's 24");
    }
    const std::size_t length = std::stoul(std::string(rest.substr(0, 5)));
    if (length <= leaderLength || !digits(rest.substr(12, 5))) {
      fail(number, at, "bad leader: " + std::string(rest.substr(0, leaderLength)));
    }
    if (const std::string problem = leaderProblem(rest.substr(0, leaderLength)); !problem.empty()) {
      fail(number, at + 10, problem);
    }
    if (length > rest.size()) {
      fail(number, at,
           "the record is cut short: its leader gives " + std::to_string(length) +
               " bytes, the file has " + std::to_string(rest.size()) + " left");
    }
    if (rest[length - 1] != recordTerminator) {
      fail(number, at + length - 1,
           "bad leader: the record does not end where its length says (" + std::to_string(length) +
               " bytes)");
    }
    return length;
  }

  ReadRecord readOne(long number, std::size_t& at) {
    const std::size_t length = recordLength(number, at);
    const std::string_view bytes = bytes_.substr(at, length);
    yaz_marc_reset(marc_.mt);
    if (yaz_marc_read_iso2709(marc_.mt, bytes.data(), static_cast<int>(length)) <= 0) {
      fail(number, at, "bad leader or directory: YAZ cannot read the record");
    }
    HeldRecord held = heldRecord(marc_.mt);
    if (!held.notes.empty()) fail(number, at, "bad leader or directory: " + held.notes.front());
    ReadRecord read{std::move(held.record), number};
    decodeText(read, bytes, at);
    at += length;
    return read;
  }

  void decodeText(ReadRecord& read, std::string_view bytes, std::size_t at) const {
    const char coding = read.record.leaderAt(9);
    if (coding != ' ' && coding != 'a') {
      fail(read.number, at + 9,
           std::string("bad leader: leader/09 is '") + coding +
               "', neither blank (MARC-8) nor 'a' (UTF-8)");
    }
    read.coding = coding == 'a' ? MarcCoding::utf8 : MarcCoding::marc8;
    if (read.coding == MarcCoding::utf8 && !allUtf8(read.record)) {
      read.coding = MarcCoding::marc8;
      read.mislabelled = true;
    }
    if (std::optional<Fault> fault = decodeRecord(read.record, read.coding, bytes)) {
      fail(read.number, at + fault->where, fault->what);
    }
  }

  const std::string& name_;
  std::string_view bytes_;
  MarcHandle marc_;
};

}  // namespace

std::vector<ReadRecord> readIso2709(const std::string& name, std::string_view bytes) {
  return Iso2709Reader(name, bytes).readAll();
}

}  // namespace shelfmark::marc
