#pragma once

#include <vector>

#include "kit/quartz/Animation.h"

namespace kit {

// Runs a property through a list of values, blending linearly between neighbours. Without key
// times (or with a count that does not match the values) the values are evenly spaced over a pass.
class KeyframeAnimation final : public Animation {
 public:
  KeyframeAnimation() = default;
  explicit KeyframeAnimation(std::string keyPath) : Animation(std::move(keyPath)) {}
  std::shared_ptr<Animation> copy() const override { return std::make_shared<KeyframeAnimation>(*this); }
  bool holdsAt(const AnimationValue& modelValue) const override;

  const std::vector<AnimationValue>& values() const { return frames; }
  void setValues(std::vector<AnimationValue> values) { frames = std::move(values); }
  // Fractions of a pass, ascending from 0 to 1, one per value.
  const std::vector<double>& keyTimes() const { return times; }
  void setKeyTimes(std::vector<double> keyTimes) { times = std::move(keyTimes); }

 protected:
  AnimationValue valueAtProgress(double progress, const AnimationValue& modelValue) const override;

 private:
  double keyTime(std::size_t index) const;

  std::vector<AnimationValue> frames;
  std::vector<double> times;
};

}  // namespace kit
