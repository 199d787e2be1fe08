#pragma once

#include "kit/foundation/Clock.h"

namespace kit {

// A moment, as seconds since 1970. `now` reads the main run loop's clock, so tests move it.
class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(TimeInterval secondsSince1970) : secondsSince1970(secondsSince1970) {}

  static Date now();

  constexpr TimeInterval timeIntervalSince1970() const { return secondsSince1970; }
  TimeInterval timeIntervalSinceNow() const;
  constexpr Date addingTimeInterval(TimeInterval seconds) const { return Date(secondsSince1970 + seconds); }

  friend constexpr bool operator==(const Date&, const Date&) = default;
  friend constexpr auto operator<=>(const Date&, const Date&) = default;

 private:
  TimeInterval secondsSince1970 = 0;
};

}  // namespace kit
