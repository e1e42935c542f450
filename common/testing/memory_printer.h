#pragma once

#include <string>
#include <string_view>

#include "common/print/printer.h"

namespace shelfmark {

// Keeps every byte in memory: the tests' printer.
class MemoryPrinterDevice : public PrinterDevice {
 public:
  void send(std::string_view b) override { bytes += b; }
  void close() override { closed = true; }
  std::string bytes;    // everything sent
  bool closed = false;  // close() was called
};

}  // namespace shelfmark
