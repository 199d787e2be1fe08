#include "kit/quartz/BasicAnimation.h"

namespace kit {

AnimationValue BasicAnimation::valueAtProgress(double progress, const AnimationValue& modelValue) const {
  return interpolate(from.value_or(modelValue), to.value_or(modelValue), progress);
}

// Between two equal ends every step is that value.
bool BasicAnimation::holdsAt(const AnimationValue& modelValue) const {
  return from.value_or(modelValue) == modelValue && to.value_or(modelValue) == modelValue;
}

}  // namespace kit
