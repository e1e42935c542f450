// readFields over any bytes with any list of item kinds: no crash, a failure of the reading
// vocabulary or values of the kinds asked for. And records written by writeRecord read back
// as written: every text without a double quote, CR, LF or Control-Z (no value can hold one:
// the reading rules end a text there, or the data), every number typed with up to six digits
// exactly, and any other as far as its seven-digit layout goes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/files/record_reader.h"
#include "common/files/record_writer.h"
#include "common/numbers/number_layout.h"
#include "common/run_failure.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/real_disk.h"
#include "tests/support/number_layout_model.h"

namespace shelfmark::fuzzing {
namespace {

std::vector<ItemKind> someKinds(FuzzedDataProvider& data) {
  std::vector<ItemKind> kinds(data.ConsumeIntegralInRange<std::size_t>(1, 12));
  for (ItemKind& kind : kinds) kind = data.ConsumeBool() ? ItemKind::Text : ItemKind::Number;
  return kinds;
}

void readAnyBytes(FuzzedDataProvider& data) {
  const std::vector<ItemKind> kinds = someKinds(data);
  const std::string bytes = data.ConsumeRemainingBytesAsString();
  RecordReader file(testing::realDisk(), memoryFile(bytes));
  std::vector<Value> values;
  try {
    for (int records = 0; records < 4096 && !file.atEnd(); ++records) {
      file.readFields(kinds, values);
      check(values.size() == kinds.size(), "one value per kind");
      for (std::size_t i = 0; i < kinds.size(); ++i) {
        check(std::holds_alternative<std::string>(values[i]) == (kinds[i] == ItemKind::Text),
              "each value of its kind");
      }
    }
  } catch (const RunFailure& failure) {
    const std::string text = failure.message();
    check(text == message::inputPastEnd || text == message::overflow,
          "a failure of the reading vocabulary");
  }
}

// A number as typed (at most six digits, which a single value holds exactly), or any finite
// single value.
float someNumber(FuzzedDataProvider& data, bool& exact) {
  exact = data.ConsumeBool();
  if (exact) {
    const int digits = data.ConsumeIntegralInRange<int>(-999999, 999999);
    const int exponent = data.ConsumeIntegralInRange<int>(-30, 30);
    return std::stof(std::to_string(digits) + "e" + std::to_string(exponent));
  }
  float value = data.ConsumeFloatingPoint<float>();
  return std::isfinite(value) ? value : 0;
}

std::string someText(FuzzedDataProvider& data) {
  std::string text = data.ConsumeRandomLengthString(300);
  std::erase_if(text, [](char c) { return c == '"' || c == '\r' || c == '\n' || c == 26; });
  return text;
}

void writeAndReadBack(FuzzedDataProvider& data) {
  struct Record {
    std::vector<ItemKind> kinds;
    std::vector<Value> values;
    std::vector<bool> exact;
  };
  std::vector<Record> records(data.ConsumeIntegralInRange<std::size_t>(1, 8));
  for (Record& record : records) {
    record.kinds = someKinds(data);
    for (ItemKind kind : record.kinds) {
      bool exact = true;
      if (kind == ItemKind::Text) {
        record.values.emplace_back(someText(data));
      } else {
        record.values.emplace_back(someNumber(data, exact));
      }
      record.exact.push_back(exact);
    }
  }
  const int fd = memoryFile("");
  const int readFd = ::dup(fd);
  {
    RecordWriter out(testing::realDisk(), fd, 0);
    for (const Record& record : records) out.writeRecord(record.values);
    out.close();
  }
  ::lseek(readFd, 0, SEEK_SET);
  RecordReader in(testing::realDisk(), readFd);
  std::vector<Value> values;
  for (const Record& record : records) {
    in.readFields(record.kinds, values);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (record.kinds[i] == ItemKind::Text) {
        check(textOf(values[i]) == textOf(record.values[i]), "a text reads back as written");
      } else if (record.exact[i]) {
        check(numberOf(values[i]) == numberOf(record.values[i]), "a typed number reads back");
      } else {
        const float written = numberOf(record.values[i]);
        checkLayoutIsExact(fileNumberText(written), testing::modelFileNumberText(written));
        check(numberOf(values[i]) == scanNumber(fileNumberText(written)).value,
              "a number reads back as its layout reads");
      }
    }
  }
  check(in.atEnd(), "nothing after the records written");
}

}  // namespace
}  // namespace shelfmark::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    shelfmark::fuzzing::readAnyBytes(data);
  } else {
    shelfmark::fuzzing::writeAndReadBack(data);
  }
  return 0;
}
