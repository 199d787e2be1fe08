#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Clock.h"
#include "kit/quartz/AnimationValue.h"

namespace kit {

// An animation of one property of a layer, named by its key path ("opacity", "position.x",
// "bounds.size.width", "colors" …). A layer keeps its own copy of an added animation, so changing
// an animation object afterwards does not touch the running one. A finished animation is removed,
// and the property shows its model value again.
class Animation {
 public:
  static constexpr float repeatForever = std::numeric_limits<float>::infinity();

  virtual ~Animation() = default;
  virtual std::shared_ptr<Animation> copy() const = 0;

  const std::string& keyPath() const { return path; }
  void setKeyPath(std::string keyPath) { path = std::move(keyPath); }

  // Seconds of one pass; 0 means the default of 0.25 s.
  TimeInterval duration() const { return passDuration; }
  void setDuration(TimeInterval duration) { passDuration = duration; }
  // Passes to run, fractions allowed; 0 means one; repeatForever never ends.
  float repeatCount() const { return repeats; }
  void setRepeatCount(float count) { repeats = count; }
  // Each pass runs forward and then backward.
  bool autoreverses() const { return reverses; }
  void setAutoreverses(bool autoreverses) { reverses = autoreverses; }
  // Start on kit's clock; 0 means the moment the animation is added to a layer.
  TimeInterval beginTime() const { return begin; }
  void setBeginTime(TimeInterval time) { begin = time; }

  // Where the animation stands at `time`: 0 at the start of a pass, 1 at its end; none before the
  // begin time and once every pass has run.
  std::optional<double> progressAt(TimeInterval time) const;
  bool isFinishedAt(TimeInterval time) const;
  // The property's value at `time`, or none while the animation does not act on it. `modelValue`
  // stands in for a missing from- or to-value.
  std::optional<AnimationValue> valueAt(TimeInterval time, const AnimationValue& modelValue) const;
  // Whether every value the animation shows is `modelValue`: then it changes nothing on screen.
  virtual bool holdsAt(const AnimationValue& modelValue) const = 0;

 protected:
  Animation() = default;
  explicit Animation(std::string keyPath) : path(std::move(keyPath)) {}
  Animation(const Animation&) = default;
  Animation& operator=(const Animation&) = default;

  virtual AnimationValue valueAtProgress(double progress, const AnimationValue& modelValue) const = 0;

 private:
  TimeInterval effectiveDuration() const;
  TimeInterval activeDuration() const;

  std::string path;
  TimeInterval passDuration = 0;
  float repeats = 0;
  bool reverses = false;
  TimeInterval begin = 0;
};

}  // namespace kit
