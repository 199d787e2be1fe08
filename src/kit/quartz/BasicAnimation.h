#pragma once

#include <optional>

#include "kit/quartz/Animation.h"

namespace kit {

// Runs a property from one value to another. A missing end takes the layer's model value.
class BasicAnimation final : public Animation {
 public:
  BasicAnimation() = default;
  explicit BasicAnimation(std::string keyPath) : Animation(std::move(keyPath)) {}
  std::shared_ptr<Animation> copy() const override { return std::make_shared<BasicAnimation>(*this); }
  bool holdsAt(const AnimationValue& modelValue) const override;

  const std::optional<AnimationValue>& fromValue() const { return from; }
  void setFromValue(AnimationValue value) { from = std::move(value); }
  const std::optional<AnimationValue>& toValue() const { return to; }
  void setToValue(AnimationValue value) { to = std::move(value); }

 protected:
  AnimationValue valueAtProgress(double progress, const AnimationValue& modelValue) const override;

 private:
  std::optional<AnimationValue> from;
  std::optional<AnimationValue> to;
};

}  // namespace kit
