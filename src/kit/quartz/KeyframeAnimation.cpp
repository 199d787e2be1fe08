/*
 * Computes a keyframe animation's value at a point of a pass. It finds the two neighbouring
 * keyframes whose key times bracket the progress and interpolates between them.
 */
#include "kit/quartz/KeyframeAnimation.h"

#include <algorithm>

namespace kit {

double KeyframeAnimation::keyTime(std::size_t index) const {
  // Explicit times are used only when there is one per value. Otherwise four values sit at 0, 1/3,
  // 2/3 and 1.
  if (times.size() == frames.size()) return times[index];
  return static_cast<double>(index) / static_cast<double>(frames.size() - 1);
}

bool KeyframeAnimation::holdsAt(const AnimationValue& modelValue) const {
  return std::all_of(frames.begin(), frames.end(), [&modelValue](const AnimationValue& frame) { return frame == modelValue; });
}

AnimationValue KeyframeAnimation::valueAtProgress(double progress, const AnimationValue& modelValue) const {
  if (frames.empty()) return modelValue;
  // The size check comes first, so keyTime is never asked to divide by zero for a single value.
  // Progress at or before the first key time holds the first value.
  if (frames.size() == 1 || progress <= keyTime(0)) return frames.front();
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const double start = keyTime(i - 1);
    const double end = keyTime(i);
    if (progress <= end) {
      const double span = end - start;
      // Two equal key times give a zero span, and the value jumps to the later frame.
      return interpolate(frames[i - 1], frames[i], span > 0 ? (progress - start) / span : 1.0);
    }
  }
  // Progress past the last key time holds the last value.
  return frames.back();
}

}  // namespace kit
