#include "common/host/printer_write_message.h"

#include <cerrno>

#include "common/files/error_text.h"
#include "common/run_failure.h"

namespace shelfmark {
namespace {

// How a failed write reads to the user:
//   errno                   file            character device (printer port)
//   ENOSPC                  Disk full       Out of paper    (the parallel port driver's paper-out)
//   EDQUOT, EFBIG           Disk full       Disk full
//   EAGAIN, ETIMEDOUT       Device timeout  Device timeout  (printer off line, no answer)
//   EPIPE                   Device fault    Device fault    (the spooler died)
//   ENXIO, ENODEV           Device unavailable              (the printer was unplugged)
//   EIO and all others      Device I/O error
// Any failure to open the destination is "Device unavailable".
constexpr ErrorText writeMessages[] = {
    {ENOSPC, message::diskFull},         {EDQUOT, message::diskFull},
    {EFBIG, message::diskFull},          {EAGAIN, message::deviceTimeout},
    {ETIMEDOUT, message::deviceTimeout}, {EPIPE, message::deviceFault},
    {ENXIO, message::deviceUnavailable}, {ENODEV, message::deviceUnavailable},
};
// Where a printer port says otherwise.
constexpr ErrorText portMessages[] = {
    {ENOSPC, message::outOfPaper},
};

}  // namespace

std::string printerWriteMessage(int error, bool characterDevice) {
  if (error == EWOULDBLOCK) error = EAGAIN;
  const char* written = textOfError(writeMessages, error, message::deviceIoError);
  return characterDevice ? textOfError(portMessages, error, written) : written;
}

}  // namespace shelfmark
