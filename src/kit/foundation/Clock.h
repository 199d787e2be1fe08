#pragma once

namespace kit {

using TimeInterval = double;

// The source of time for the main run loop, timers and dates: the system clock in the
// program, a manual clock in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970.
  virtual TimeInterval now() const = 0;
};

class SystemClock final : public Clock {
 public:
  TimeInterval now() const override;
};

}  // namespace kit
