#pragma once
// An `lp` of the test's own, found first on PATH while the test runs: a shell script, so that a
// test says what the spooler does with a job (keeps it, refuses it, dies).

#include <filesystem>
#include <string>

namespace shelfmark::testing {

class FakeSpooler {
 public:
  // lp's folder is `folder`/bin; PATH gets it in front until the spooler goes.
  explicit FakeSpooler(const std::filesystem::path& folder);
  ~FakeSpooler();
  FakeSpooler(const FakeSpooler&) = delete;
  FakeSpooler& operator=(const FakeSpooler&) = delete;

  // lp's shell script from now on.
  void script(const std::string& body) const;

 private:
  std::filesystem::path bin_;
  std::string pathBefore_;
  bool hadPath_;
};

}  // namespace shelfmark::testing
