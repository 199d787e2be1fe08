#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

// A main-thread timer. A scheduled timer is kept alive by the main run loop until `invalidate`;
// a repeating timer that falls behind skips the fire dates it missed, as the platform's does.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Block = std::function<void(Timer&)>;

  // Created and added to the main run loop in the default mode.
  static std::shared_ptr<Timer> scheduledTimerWithTimeInterval(TimeInterval interval, bool repeats, Block block);
  // Created only; add it with RunLoop::addTimer.
  static std::shared_ptr<Timer> timerWithTimeInterval(TimeInterval interval, bool repeats, Block block);

  void fire();
  void invalidate();
  bool isValid() const { return valid; }
  TimeInterval timeInterval() const { return interval; }
  TimeInterval fireDate() const { return nextFire; }

  // Run loop only: fire because the fire date has come, then move on or end.
  void fireOnSchedule(TimeInterval now);

  Timer(TimeInterval interval, bool repeats, Block block);

 private:
  TimeInterval interval;
  bool repeats;
  Block block;
  TimeInterval nextFire;
  bool valid = true;
};

}  // namespace kit
