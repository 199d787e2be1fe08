/*
 * Turns a time into pass progress and into a value, using the timing fields and a subclass's
 * `valueAtProgress`.
 */
#include "kit/quartz/Animation.h"

#include <cmath>

namespace kit {

namespace {

constexpr TimeInterval defaultDuration = 0.25;

}  // namespace

TimeInterval Animation::effectiveDuration() const { return passDuration > 0 ? passDuration : defaultDuration; }

TimeInterval Animation::activeDuration() const {
  // Zero or negative counts mean one pass.
  const double passes = repeats > 0 ? static_cast<double>(repeats) : 1.0;
  if (std::isinf(passes)) return std::numeric_limits<TimeInterval>::infinity();
  // A duration of 0.25 that reverses over 1.5 passes gives 0.25 × 2 × 1.5 = 0.75 s.
  return effectiveDuration() * (reverses ? 2.0 : 1.0) * passes;
}

bool Animation::isFinishedAt(TimeInterval time) const { return time - begin >= activeDuration(); }

std::optional<double> Animation::progressAt(TimeInterval time) const {
  const TimeInterval elapsed = time - begin;
  if (elapsed < 0 || isFinishedAt(time)) return std::nullopt;
  const TimeInterval pass = effectiveDuration();
  const TimeInterval cycle = reverses ? 2 * pass : pass;
  const TimeInterval intoCycle = std::fmod(elapsed, cycle);
  // With a duration of 1 that reverses, an elapsed time of 1.5 falls 1.5 into a cycle of 2, giving
  // 2 − 1.5 = 0.5 on the way back.
  return intoCycle <= pass ? intoCycle / pass : 2.0 - intoCycle / pass;
}

std::optional<AnimationValue> Animation::valueAt(TimeInterval time, const AnimationValue& modelValue) const {
  const auto progress = progressAt(time);
  if (!progress) return std::nullopt;
  return valueAtProgress(*progress, modelValue);
}

}  // namespace kit
