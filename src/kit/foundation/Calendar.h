#pragma once

#include "kit/foundation/Date.h"

namespace kit {

// The user's calendar: Gregorian, in the local time zone.
class Calendar {
 public:
  static const Calendar& currentCalendar();

  int componentYear(Date date) const;

 private:
  Calendar() = default;
};

}  // namespace kit
