#include "common/host/local_clock.h"

#include <ctime>

namespace shelfmark {

std::tm localCalendarTime(std::chrono::system_clock::time_point moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  ::localtime_r(&seconds, &local);  // the reentrant form: the sort's threads may ask too
  return local;
}

}  // namespace shelfmark
