#include "tests/support/fake_spooler.h"

#include <cstdlib>
#include <fstream>

namespace shelfmark::testing {

FakeSpooler::FakeSpooler(const std::filesystem::path& folder) : bin_(folder / "bin") {
  std::filesystem::create_directories(bin_);
  const char* path = std::getenv("PATH");
  hadPath_ = path != nullptr;
  pathBefore_ = path ? path : "";
  setenv("PATH", (bin_.string() + ":" + (path ? pathBefore_ : "/usr/bin:/bin")).c_str(), 1);
}

FakeSpooler::~FakeSpooler() {
  if (hadPath_) {
    setenv("PATH", pathBefore_.c_str(), 1);
  } else {
    unsetenv("PATH");
  }
}

void FakeSpooler::script(const std::string& body) const {
  const std::filesystem::path lp = bin_ / "lp";
  // A new file each time: a shell still reading the last script keeps the old one.
  std::filesystem::remove(lp);
  std::ofstream(lp) << "#!/bin/sh\n" << body << "\n";
  std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
}

}  // namespace shelfmark::testing
