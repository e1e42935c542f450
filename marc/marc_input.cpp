// The records of a MARC file, read by YAZ. Before YAZ reads an ISO 2709 record, its leader's
// numbers are looked at, so that a file cut short or one that is no MARC at all is named so
// rather than as a record YAZ could not read; what YAZ finds wrong in a directory it notes in
// the record, and those notes refuse the file too.

#include "marc/marc_input.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <yaz/marcdisp.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace shelfmark::marc {

namespace {

constexpr std::size_t leaderLength = 24;
constexpr char recordTerminator = 0x1D;
constexpr const char* marcxmlNamespace = "http://www.loc.gov/MARC21/slim";

std::string whereText(std::int64_t where, bool inLines) {
  return inLines ? "line " + std::to_string(where) : "byte " + std::to_string(where);
}

struct MarcHandle {
  yaz_marc_t mt = yaz_marc_create();
  MarcHandle() = default;
  MarcHandle(const MarcHandle&) = delete;
  MarcHandle& operator=(const MarcHandle&) = delete;
  ~MarcHandle() { yaz_marc_destroy(mt); }
};

struct XmlNodeFree {
  void operator()(xmlNode* node) const { xmlFreeNode(node); }
};
struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::string nodeText(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::string attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

char firstOf(const std::string& text) {
  return text.empty() ? ' ' : text.front();
}

MarcField dataField(const xmlNode* node) {
  MarcField field;
  field.tag = attribute(node, "tag");
  field.ind1 = firstOf(attribute(node, "ind1"));
  field.ind2 = firstOf(attribute(node, "ind2"));
  for (const xmlNode* sub = node->children; sub != nullptr; sub = sub->next) {
    if (named(sub, "subfield"))
      field.subfields.push_back({firstOf(attribute(sub, "code")), nodeText(sub)});
  }
  return field;
}

// The record YAZ holds, as it writes it out (its text in the bytes it was read in), and YAZ's
// notes on what it found wrong.
struct HeldRecord {
  MarcRecord record;
  std::vector<std::string> notes;
};

HeldRecord heldRecord(yaz_marc_t mt) {
  xmlNode* written = nullptr;
  HeldRecord held;
  if (yaz_marc_write_xml(mt, &written, marcxmlNamespace, nullptr, nullptr) != 0) {
    held.notes.push_back("YAZ could not write the record out");
    return held;
  }
  const std::unique_ptr<xmlNode, XmlNodeFree> root(written);
  for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
    if (node->type == XML_COMMENT_NODE) {
      held.notes.push_back(nodeText(node));
    } else if (named(node, "leader")) {
      held.record.leader = nodeText(node);
    } else if (named(node, "controlfield")) {
      MarcField field;
      field.tag = attribute(node, "tag");
      field.value = nodeText(node);
      held.record.fields.push_back(std::move(field));
    } else if (named(node, "datafield")) {
      held.record.fields.push_back(dataField(node));
    }
  }
  return held;
}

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

// ---- ISO 2709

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

// ---- MARCXML

std::vector<const xmlNode*> recordElements(const xmlNode* root) {
  std::vector<const xmlNode*> records;
  if (named(root, "record")) {
    records.push_back(root);
  } else if (named(root, "collection")) {
    for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
      if (named(node, "record")) records.push_back(node);
    }
  }
  return records;
}

std::vector<ReadRecord> readMarcxml(const std::string& name, std::string_view bytes) {
  auto fail = [&](long record, long line, const std::string& fault) {
    throw MarcInputError(name, record, line, true, fault);
  };
  const std::unique_ptr<xmlDoc, XmlDocFree> doc(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    std::string message = error != nullptr && error->message != nullptr ? error->message : "";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    fail(1, error != nullptr ? error->line : 0, "not well-formed XML: " + message);
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  const std::vector<const xmlNode*> elements =
      root ? recordElements(root) : std::vector<const xmlNode*>{};
  if (elements.empty())
    fail(1, root ? xmlGetLineNo(root) : 1, "not MARCXML: no <record> in a <collection>");
  MarcHandle marc;
  std::vector<ReadRecord> records;
  for (const xmlNode* element : elements) {
    const long number = static_cast<long>(records.size()) + 1;
    yaz_marc_reset(marc.mt);
    if (yaz_marc_read_xml(marc.mt, element) != 0) {
      fail(number, xmlGetLineNo(element), "bad MARCXML record: YAZ cannot read it");
    }
    HeldRecord held = heldRecord(marc.mt);
    if (!held.notes.empty())
      fail(number, xmlGetLineNo(element), "bad MARCXML record: " + held.notes.front());
    if (held.record.leader.size() != leaderLength) {
      fail(number, xmlGetLineNo(element),
           "bad leader: \"" + held.record.leader + "\" is not 24 characters");
    }
    records.push_back({std::move(held.record), number, MarcCoding::utf8, false});
  }
  return records;
}

bool looksLikeXml(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return looksLikeXml(bytes.substr(3));
  return first != std::string_view::npos && bytes[first] == '<';
}

}  // namespace

MarcInputError::MarcInputError(const std::string& file, long record, std::int64_t where,
                               bool inLines, const std::string& fault)
    : std::runtime_error(file + ": record " + std::to_string(record) + " at " +
                         whereText(where, inLines) + ": " + fault) {}

std::vector<ReadRecord> readMarcRecords(const std::string& name, std::string_view bytes) {
  if (looksLikeXml(bytes)) return readMarcxml(name, bytes);
  return Iso2709Reader(name, bytes).readAll();
}

}  // namespace shelfmark::marc
