/*
 * Gives a date's year in the local time zone through the C library's localtime_r.
 */
#include "kit/foundation/Calendar.h"

#include <cmath>
#include <ctime>

namespace kit {

const Calendar& Calendar::currentCalendar() {
  static const Calendar calendar;
  return calendar;
}

int Calendar::componentYear(Date date) const {
  // Floor rather than truncation, so -0.5 s becomes -1 and not 0.
  const auto seconds = static_cast<std::time_t>(std::floor(date.timeIntervalSince1970()));
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_year + 1900;
}

}  // namespace kit
