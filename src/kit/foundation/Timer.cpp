/*
 * Each timer holds a block, an interval and a next fire date on the main run loop's clock; the run
 * loop calls fireOnSchedule when that date arrives, and a one-shot timer invalidates itself after
 * firing.
 */
#include "kit/foundation/Timer.h"

#include <cmath>

namespace kit {
namespace {

// The platform raises intervals this small to a tenth of a millisecond.
constexpr TimeInterval minimumInterval = 0.0001;

}  // namespace

Timer::Timer(TimeInterval interval, bool repeats, Block block)
    : interval(interval > minimumInterval ? interval : minimumInterval),
      repeats(repeats),
      block(std::move(block)),
      nextFire(RunLoop::main().clock().now() + this->interval) {}

std::shared_ptr<Timer> Timer::timerWithTimeInterval(TimeInterval interval, bool repeats, Block block) {
  return std::make_shared<Timer>(interval, repeats, std::move(block));
}

std::shared_ptr<Timer> Timer::scheduledTimerWithTimeInterval(TimeInterval interval, bool repeats, Block block) {
  auto timer = timerWithTimeInterval(interval, repeats, std::move(block));
  RunLoop::main().addTimer(timer, TimerMode::Default);
  return timer;
}

void Timer::fire() {
  if (!valid) return;
  // Holds a reference so the timer outlives its block's run even if the block drops the last other
  // owner.
  auto keepAlive = shared_from_this();
  if (block) block(*this);
  if (!repeats) invalidate();
}

void Timer::fireOnSchedule(TimeInterval now) {
  if (repeats) {
    // Example: interval 2, fire date 10, now 15. missed is 2, so the next date becomes 16,
    // skipping 12 and 14.
    const double missed = std::floor((now - nextFire) / interval);
    nextFire += (missed + 1) * interval;
  }
  fire();
}

void Timer::invalidate() {
  valid = false;
  block = nullptr;
}

}  // namespace kit
