/*
 * Checks the positional style of DateComponentsFormatter, which shows only the allowed units and
 * leaves out leading zero units. It also covers the intervals for which the formatter returns no
 * string at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/foundation/DateComponentsFormatter.h"

namespace {

// The three flags read hours, minutes, seconds, as the cases bear out: 3725 s gives 62:05 with no
// hours allowed and 1:02:05 with them.
constexpr kit::CalendarUnits seconds{false, false, true};
constexpr kit::CalendarUnits minutesSeconds{false, true, true};
constexpr kit::CalendarUnits hoursMinutesSeconds{true, true, true};

TEST(DateComponentsFormatter, PositionalStyleDropsLeadingZeroUnits) {
  static const struct {
    const char* name;
    kit::CalendarUnits units;
    double interval;
    const char* expected;
  } cases[] = {
      {"zero seconds", seconds, 0, "0"},
      {"seconds alone are not padded", seconds, 7, "7"},
      {"a fraction is dropped, not rounded up", seconds, 9.8, "9"},
      {"no leading zero minutes", minutesSeconds, 42, "42"},
      {"minutes and padded seconds", minutesSeconds, 75, "1:15"},
      {"minutes keep counting past the hour", minutesSeconds, 3725, "62:05"},
      {"no leading zero hours", hoursMinutesSeconds, 75, "1:15"},
      {"hours with padded minutes", hoursMinutesSeconds, 3725, "1:02:05"},
      {"a whole hour", hoursMinutesSeconds, 3600, "1:00:00"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    kit::DateComponentsFormatter formatter;
    formatter.setUnitsStyle(kit::DateComponentsUnitsStyle::Positional);
    formatter.setAllowedUnits(row.units);
    // 9.8 s shows as 9 because the fraction is dropped. 75 s with hours allowed gives 1:15 because
    // the zero hour is left out, while inner units are padded to two digits.
    EXPECT_EQ(formatter.stringFromTimeInterval(row.interval), row.expected);
  }
}

TEST(DateComponentsFormatter, GivesNothingForTimesItCannotShow) {
  kit::DateComponentsFormatter formatter;
  EXPECT_EQ(formatter.stringFromTimeInterval(5), std::nullopt) << "no unit allowed";
  formatter.setAllowedUnits(minutesSeconds);
  EXPECT_EQ(formatter.stringFromTimeInterval(-1), std::nullopt);
  EXPECT_EQ(formatter.stringFromTimeInterval(NAN), std::nullopt);
  EXPECT_EQ(formatter.stringFromTimeInterval(INFINITY), std::nullopt);
}

}  // namespace
