#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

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
  // Runs what is due now, and what other threads (URL sessions) queue for now, until `done` holds;
  // false when it still does not after `patience` of real time, so a lost answer fails the test
  // instead of hanging it.
  bool runUntil(const std::function<bool()>& done, std::chrono::seconds patience = std::chrono::seconds(10));

 private:
  std::shared_ptr<ManualClock> clock;
  std::mutex wakeUpMutex;
  std::condition_variable wokenUp;
  bool workArrived = false;
};

}  // namespace testsupport
