#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/print/printer.h"

namespace shelfmark {

// Keeps every byte in memory, and the jobs they were sent in: the tests' printer.
class MemoryPrinterDevice : public PrinterDevice {
 public:
  // One job's bounds, as byte offsets into `bytes`.
  struct JobRecord {
    PrintJob job;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool ended = false;
  };

  void send(std::string_view b) override {
    if (jobs.empty() || jobs.back().ended) bytesOutsideJobs += b.size();
    bytes += b;
  }
  void close() override { closed = true; }
  void beginJob(const PrintJob& job) override {
    if (!jobs.empty() && !jobs.back().ended) ++jobsBegunInsideJobs;
    jobs.push_back({job, bytes.size(), bytes.size(), false});
  }
  void endJob() override {
    if (jobs.empty() || jobs.back().ended) return;
    jobs.back().end = bytes.size();
    jobs.back().ended = true;
  }

  std::string bytes;                 // everything sent
  bool closed = false;               // close() was called
  std::vector<JobRecord> jobs;       // in the order begun
  std::size_t bytesOutsideJobs = 0;  // sent with no job begun, or after its end
  int jobsBegunInsideJobs = 0;       // a job begun before the last one ended
};

}  // namespace shelfmark
