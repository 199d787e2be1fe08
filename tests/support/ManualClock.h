#pragma once

#include "kit/foundation/Clock.h"

namespace testsupport {

// Virtual time: moves only when a test says so.
class ManualClock final : public kit::Clock {
 public:
  explicit ManualClock(kit::TimeInterval start) : current(start) {}
  kit::TimeInterval now() const override { return current; }
  void set(kit::TimeInterval time) { current = time; }

 private:
  kit::TimeInterval current;
};

}  // namespace testsupport
