#pragma once

#include <memory>

#include "support/ManualClock.h"

namespace testsupport {

// Installs a manual clock on the main run loop, with an empty loop, and drives it: each due block
// and timer runs at its own moment, in order.
class VirtualTime {
 public:
  // 2026-01-01T00:00:00Z, far from zero so that dates before "now" exist.
  static constexpr kit::TimeInterval start = 1767225600.0;

  VirtualTime();
  ~VirtualTime();

  kit::TimeInterval now() const { return clock->now(); }
  // Advances by `seconds`, firing everything that falls due on the way.
  void runFor(kit::TimeInterval seconds);
  // Runs what is due now, without moving time.
  void runPending();

 private:
  std::shared_ptr<ManualClock> clock;
};

}  // namespace testsupport
