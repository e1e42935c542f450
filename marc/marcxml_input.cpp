// A MARCXML file: a <collection> of <record>s, or one <record>. Its places are lines, which is
// what an editor shows of an XML file. The file is read by libxml2's reader a piece at a time,
// each <record> built as a tree of its own, handed to YAZ and let go before the next, so that a
// file of any size is read in the same memory.

#include <libxml/xmlreader.h>

#include <algorithm>
#include <memory>

#include "marc/marc_readers.h"
#include "marc/yaz_record.h"

namespace shelfmark::marc {

namespace {

struct ReaderFree {
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

// The file's bytes for the reader: those already taken from the stream to tell its form, then
// the rest of the stream.
struct XmlSource {
  std::string ahead;
  std::size_t at = 0;
  std::istream& in;
};

int readSource(void* context, char* buffer, int length) {
  auto& source = *static_cast<XmlSource*>(context);
  const auto wanted = static_cast<std::size_t>(length);
  if (source.at < source.ahead.size()) {
    const std::size_t count = std::min(wanted, source.ahead.size() - source.at);
    std::copy_n(source.ahead.data() + source.at, count,
                buffer);  // bytes for the parser, no C string
    source.at += count;
    return static_cast<int>(count);
  }
  source.in.read(buffer, length);
  if (source.in.bad()) return -1;
  return static_cast<int>(source.in.gcount());
}

// The first fault libxml2 finds, with its line.
struct XmlFault {
  std::string message;
  long line = 0;
};

void keepFirstFault(void* context, const xmlError* error) {
  auto& fault = *static_cast<XmlFault*>(context);
  if (!fault.message.empty() || error == nullptr) return;
  fault.message = error->message != nullptr ? error->message : "a fault";
  while (!fault.message.empty() && fault.message.back() == '\n') fault.message.pop_back();
  fault.line = error->line;
}

bool named(xmlTextReader* reader, const char* name) {
  return xmlStrcmp(xmlTextReaderConstLocalName(reader), reinterpret_cast<const xmlChar*>(name)) ==
         0;
}

std::string leaderOf(const xmlNode* record) {
  for (const xmlNode* node = record->children; node != nullptr; node = node->next) {
    if (isElement(node, "leader")) return nodeText(node);
  }
  return "";
}

class MarcxmlReader {
 public:
  MarcxmlReader(const std::string& name, std::string ahead, std::istream& in)
      : name_(name), source_{std::move(ahead), 0, in} {}

  void readAll(const EachRecord& each) {
    const std::unique_ptr<xmlTextReader, ReaderFree> reader(
        xmlReaderForIO(readSource, nullptr, &source_, name_.c_str(), nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader) fail(1, 1, "not well-formed XML: it cannot be read");
    xmlTextReaderSetStructuredErrorHandler(
        reader.get(), [](void* context, xmlErrorPtr error) { keepFirstFault(context, error); },
        &fault_);
    long rootLine = 1;
    bool inCollection = false;
    int status = xmlTextReaderRead(reader.get());
    while (status == 1) {
      if (xmlTextReaderNodeType(reader.get()) == XML_READER_TYPE_ELEMENT) {
        const int depth = xmlTextReaderDepth(reader.get());
        if (depth == 0) {
          rootLine = xmlGetLineNo(xmlTextReaderCurrentNode(reader.get()));
          inCollection = named(reader.get(), "collection");
          if (!inCollection && !named(reader.get(), "record")) break;
        }
        if (named(reader.get(), "record") && (depth == 0 || (depth == 1 && inCollection))) {
          readRecord(reader.get(), each);
          status = xmlTextReaderNext(reader.get());
          continue;
        }
      }
      status = xmlTextReaderRead(reader.get());
    }
    if (status < 0 || !fault_.message.empty()) notWellFormed();
    if (count_ == 0) fail(1, rootLine, "not MARCXML: no <record> in a <collection>");
  }

 private:
  [[noreturn]] void fail(long record, long line, const std::string& fault) const {
    throw MarcInputError(name_, record, line, true, fault);
  }
  [[noreturn]] void notWellFormed() const {
    fail(count_ + 1, fault_.line, "not well-formed XML: " + fault_.message);
  }

  void readRecord(xmlTextReader* reader, const EachRecord& each) {
    const xmlNode* element = xmlTextReaderExpand(reader);
    if (element == nullptr || !fault_.message.empty()) notWellFormed();
    const long number = ++count_;
    const long line = xmlGetLineNo(element);
    if (const std::string problem = leaderProblem(leaderOf(element)); !problem.empty()) {
      fail(number, line, problem);
    }
    yaz_marc_reset(marc_.mt);
    if (yaz_marc_read_xml(marc_.mt, element) != 0) {
      fail(number, line, "bad MARCXML record: YAZ cannot read it");
    }
    readHeldRecord(marc_, read_.record, notes_);
    if (!notes_.empty()) fail(number, line, "bad MARCXML record: " + notes_.front());
    read_.number = number;
    each(read_);
  }

  const std::string& name_;
  XmlSource source_;
  XmlFault fault_;
  MarcHandle marc_;
  ReadRecord read_;
  std::vector<std::string> notes_;
  long count_ = 0;
};

}  // namespace

void readMarcxml(const std::string& name, std::string ahead, std::istream& in,
                 const EachRecord& each) {
  MarcxmlReader(name, std::move(ahead), in).readAll(each);
}

}  // namespace shelfmark::marc
