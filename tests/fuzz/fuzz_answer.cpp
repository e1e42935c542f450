// The splitting of a typed answer into the items asked for: any line, any list of kinds. A
// valid answer has one value of each kind; every number it took prints by the number layout
// as a text that reads back as the same value, as far as seven digits go.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/console/answer.h"
#include "common/numbers/number_layout.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/number_layout_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace shelfmark;
  using fuzzing::check;
  FuzzedDataProvider data(bytes, size);
  std::vector<ItemKind> kinds(data.ConsumeIntegralInRange<std::size_t>(1, 9));
  for (ItemKind& kind : kinds) kind = data.ConsumeBool() ? ItemKind::Text : ItemKind::Number;
  const std::string line = data.ConsumeRemainingBytesAsString();

  const Answer answer = splitAnswer(line, kinds);
  if (answer.outcome != Answer::Outcome::Valid) {
    check(answer.values.empty(), "no values from an answer refused");
    return 0;
  }
  check(answer.values.size() == kinds.size(), "one value per item asked");
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    check(std::holds_alternative<std::string>(answer.values[i]) == (kinds[i] == ItemKind::Text),
          "each value of its kind");
    if (kinds[i] == ItemKind::Number) {
      const float value = numberOf(answer.values[i]);
      check(std::isfinite(value), "a number within the single range");
      fuzzing::checkLayoutIsExact(signedNumberText(value), testing::modelSignedNumberText(value));
    }
  }
  return 0;
}
