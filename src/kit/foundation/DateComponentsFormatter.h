#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Clock.h"

namespace kit {

// Which calendar units a formatter may use.
struct CalendarUnits {
  bool hour = false;
  bool minute = false;
  bool second = false;
};

enum class DateComponentsUnitsStyle {
  // "1:02:05": the units joined by colons, every unit after the first two digits wide.
  Positional,
};

// Formats a length of time in whole seconds (any fraction is dropped). In the positional style
// leading units that are zero are left out ("1:15" rather than "0:01:15" for hours, minutes and
// seconds); the largest allowed unit takes all that the larger units would hold, so 3725 s in
// minutes and seconds reads "62:05".
class DateComponentsFormatter {
 public:
  DateComponentsUnitsStyle unitsStyle() const { return style; }
  void setUnitsStyle(DateComponentsUnitsStyle unitsStyle) { style = unitsStyle; }
  CalendarUnits allowedUnits() const { return units; }
  void setAllowedUnits(CalendarUnits allowed) { units = allowed; }

  // None for a negative or non-finite interval, or when no unit is allowed.
  std::optional<std::string> stringFromTimeInterval(TimeInterval interval) const;

 private:
  DateComponentsUnitsStyle style = DateComponentsUnitsStyle::Positional;
  CalendarUnits units;
};

}  // namespace kit
