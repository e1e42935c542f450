#pragma once
// The office's clock: a moment as the local calendar shows it, for the names and lists a clerk
// reads (a backup's date, a file's time in an archive).

#include <chrono>
#include <ctime>

namespace shelfmark {

// The moment's date and time in this host's time zone.
std::tm localCalendarTime(std::chrono::system_clock::time_point moment);

}  // namespace shelfmark
