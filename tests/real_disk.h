#pragma once
// The disk of the machine the tests run on: the one way a test hands real files to the runtime,
// whose constructors take their FileSystem without a default.

#include "common/host/host_file_system.h"

namespace shelfmark::testing {

inline FileSystem& realDisk() {
  return hostFileSystem();
}

}  // namespace shelfmark::testing
