#pragma once
// What was printed: every printed byte inside a print job, and the jobs a run printed (what a
// destination that keeps jobs apart, a PDF file per job, relies on); the bytes of one piece of
// printing on a printer of its own.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/testing/memory_printer.h"

namespace shelfmark::testing {

// The bytes `print` sends to a memory printer of its own: a test card, say.
inline std::string printedBy(const std::function<void(Printer&)>& print) {
  MemoryPrinterDevice memory;
  Printer printer(memory);
  print(printer);
  return memory.bytes;
}

// A job as "PROGRAM name stock", with " (test card)" for a job that shows the offset.
inline std::string jobText(const PrintJob& job) {
  const char* stocks[] = {"card", "label", "fanfold"};
  return job.program + " " + job.name + " " + stocks[static_cast<int>(job.stock)] +
         (job.showsOffset ? " (test card)" : "");
}

// The jobs in the order printed, each begun and ended, none inside another, and between them
// every byte the run printed, each job with some.
inline ::testing::AssertionResult printedInJobs(const MemoryPrinterDevice& device,
                                                const std::vector<std::string>& expected) {
  std::vector<std::string> jobs;
  std::size_t covered = 0;
  for (const auto& record : device.jobs) {
    jobs.push_back(jobText(record.job));
    if (!record.ended) return ::testing::AssertionFailure() << jobs.back() << " never ended";
    if (record.end == record.begin) {
      return ::testing::AssertionFailure() << jobs.back() << " printed nothing";
    }
    covered += record.end - record.begin;
  }
  if (device.jobsBegunInsideJobs > 0) {
    return ::testing::AssertionFailure() << "a job begun inside another";
  }
  if (device.bytesOutsideJobs > 0 || covered != device.bytes.size()) {
    return ::testing::AssertionFailure() << device.bytesOutsideJobs << " of " << device.bytes.size()
                                         << " bytes printed outside a job";
  }
  if (jobs != expected) {
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "jobs:";
    for (const std::string& job : jobs) failure << "\n  " << job;
    return failure;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace shelfmark::testing
