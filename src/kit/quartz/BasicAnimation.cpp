#include "kit/quartz/BasicAnimation.h"

namespace kit {

AnimationValue BasicAnimation::valueAtProgress(double progress, const AnimationValue& modelValue) const {
  return interpolate(from.value_or(modelValue), to.value_or(modelValue), progress);
}

}  // namespace kit
