#pragma once

#include <atomic>

#include "kit/foundation/Clock.h"

namespace testsupport {

// Virtual time: moves only when a test says so. Session threads read it when they queue work for
// the main thread, hence atomic.
class ManualClock final : public kit::Clock {
 public:
  explicit ManualClock(kit::TimeInterval start) : current(start) {}
  kit::TimeInterval now() const override { return current; }
  void set(kit::TimeInterval time) { current = time; }

 private:
  std::atomic<kit::TimeInterval> current;
};

}  // namespace testsupport
