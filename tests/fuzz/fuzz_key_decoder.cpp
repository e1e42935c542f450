// The key decoder over any byte stream, and over typed text with the strings and replies a
// terminal sends mixed in.
//   Any bytes: the keys are the same whether the bytes come in one read or in pieces cut
//   anywhere, so no key ever comes from a sequence that is not yet complete.
//   Typed text with control strings (OSC, DCS, SOS, PM, APC), CSI replies and Alt keys in it,
//   cut into reads anywhere: the keys are exactly the typed characters.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/screen/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace shelfmark::fuzzing {
namespace {

using Clock = KeyDecoder::Clock;
const Clock::time_point start{};
const Clock::time_point settled = start + KeyDecoder::escapeWait;

void drain(KeyDecoder& decoder, Clock::time_point now, std::vector<DecodedKey>& keys) {
  while (auto key = decoder.next(now)) keys.push_back(*key);
}

// The keys of `bytes` fed in pieces of the given lengths, the rest in one last piece; all
// without time passing, then with time enough to settle.
std::vector<DecodedKey> decodeInPieces(const std::string& bytes,
                                       const std::vector<std::size_t>& pieces) {
  KeyDecoder decoder;
  std::vector<DecodedKey> keys;
  std::size_t at = 0;
  for (std::size_t length : pieces) {
    const std::size_t take = std::min(length, bytes.size() - at);
    decoder.feed(std::string_view(bytes).substr(at, take), start);
    drain(decoder, start, keys);
    at += take;
  }
  decoder.feed(std::string_view(bytes).substr(at), start);
  drain(decoder, start, keys);
  keys.push_back(DecodedKey::refusal());  // where the settling begins
  drain(decoder, settled, keys);
  check(!decoder.deadline().has_value() || !decoder.next(settled + KeyDecoder::escapeWait),
        "nothing left once settled");
  return keys;
}

std::vector<std::size_t> somePieces(FuzzedDataProvider& data) {
  std::vector<std::size_t> pieces(data.ConsumeIntegralInRange<std::size_t>(0, 16));
  for (std::size_t& piece : pieces) piece = data.ConsumeIntegralInRange<std::size_t>(0, 40);
  return pieces;
}

void anyBytes(FuzzedDataProvider& data) {
  const std::vector<std::size_t> pieces = somePieces(data);
  const std::string bytes = data.ConsumeRemainingBytesAsString();
  check(decodeInPieces(bytes, pieces) == decodeInPieces(bytes, {}),
        "the same keys however the bytes are cut");
}

char someOf(FuzzedDataProvider& data, std::string_view choices) {
  return choices[data.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1)];
}

// What a control string may hold: anything but the control bytes, which end it.
std::string stringContent(FuzzedDataProvider& data) {
  std::string content = data.ConsumeRandomLengthString(200);
  for (char& c : content) {
    if (static_cast<unsigned char>(c) < 0x20) c = static_cast<char>(c + 0x20);
  }
  return content;
}

std::string csiReply(FuzzedDataProvider& data) {
  std::string reply = "\x1B[";
  const int form = data.ConsumeIntegralInRange<int>(0, 2);
  if (form == 0) {  // a private marker, parameters, intermediates, any final byte
    reply += someOf(data, "<=>?");
    const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 60);
    for (std::size_t i = 0; i < count; ++i) reply += someOf(data, "0123456789;:");
    if (data.ConsumeBool()) reply += someOf(data, " !\"#$%&'()*+,-./");
    reply += static_cast<char>(data.ConsumeIntegralInRange<int>(0x40, 0x7E));
  } else if (form == 1) {  // where the cursor is, below the first row
    reply += std::to_string(data.ConsumeIntegralInRange<int>(2, 9999)) + ";" +
             std::to_string(data.ConsumeIntegralInRange<int>(1, 9999)) + "R";
  } else {  // longer than any key
    const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(31, 200);
    for (std::size_t i = 0; i < count; ++i) reply += someOf(data, "0123456789;");
    reply += static_cast<char>(data.ConsumeIntegralInRange<int>(0x40, 0x7E));
  }
  return reply;
}

std::string terminalBytes(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: {
      std::string string = "\x1B";
      string += someOf(data, "]P_^X");
      string += stringContent(data);
      string += data.ConsumeBool() ? "\x07" : "\x1B\\";
      return string;
    }
    case 1:
      return csiReply(data);
    default: {  // Alt plus a character that opens no sequence
      char c = static_cast<char>(data.ConsumeIntegralInRange<int>(0x20, 0x7E));
      if (std::string_view("[O]P_^X").find(c) != std::string_view::npos) c = 'x';
      return std::string("\x1B") + c;
    }
  }
}

void typedTextWithTerminalBytes(FuzzedDataProvider& data) {
  std::string typed, bytes;
  const std::size_t parts = data.ConsumeIntegralInRange<std::size_t>(1, 12);
  for (std::size_t i = 0; i < parts; ++i) {
    const std::size_t letters = data.ConsumeIntegralInRange<std::size_t>(0, 6);
    for (std::size_t j = 0; j < letters; ++j) {
      const char c = static_cast<char>(data.ConsumeIntegralInRange<int>(0x20, 0x7E));
      typed += c;
      bytes += c;
    }
    bytes += terminalBytes(data);
  }
  const std::vector<std::size_t> pieces = somePieces(data);
  std::string keys;
  for (const DecodedKey& key : decodeInPieces(bytes, pieces)) {
    if (key == DecodedKey::refusal()) continue;  // the settling mark
    check(key.key.kind == Key::Kind::Char, "no key but the typed characters");
    keys += static_cast<char>(key.key.code);
  }
  check(keys == typed, "exactly the typed characters");
}

}  // namespace
}  // namespace shelfmark::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    shelfmark::fuzzing::anyBytes(data);
  } else {
    shelfmark::fuzzing::typedTextWithTerminalBytes(data);
  }
  return 0;
}
