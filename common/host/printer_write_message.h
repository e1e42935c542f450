#pragma once
// What a user reads when the printer's destination refuses a write.

#include <string>

namespace shelfmark {

// The printer message for a failed write (errno `error`). A character device is a printer
// port, so a full one is out of paper; a full file is a full disk.
std::string printerWriteMessage(int error, bool characterDevice);

}  // namespace shelfmark
