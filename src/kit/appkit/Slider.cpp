/*
 * Keeps the value inside [minimum, maximum]. Mouse events map the pointer's x across the width to
 * a value, and `userSlid` sets it, marks the event phase as current and sends the action when the
 * slider is continuous or the gesture ends.
 */
#include "kit/appkit/Slider.h"

#include <algorithm>
#include <cmath>

namespace kit {

Slider::Slider(Rect frame) : Control(frame) {}

void Slider::setMinValue(double newMinimum) {
  if (minimum == newMinimum) return;
  minimum = newMinimum;
  // Raising the minimum pulls the value up to it; the maximum is not checked here.
  value = std::max(value, minimum);
  changed();
}

void Slider::setMaxValue(double newMaximum) {
  if (maximum == newMaximum) return;
  maximum = newMaximum;
  value = std::min(value, maximum);
  changed();
}

void Slider::setDoubleValue(double newValue) {
  // A NaN value is ignored.
  if (std::isnan(newValue)) return;
  // With a maximum below the minimum, `std::clamp` would get an inverted range; clamping to
  // max(minimum, maximum) pins the value to the minimum instead. With minimum 5 and maximum 2, any
  // value becomes 5.
  const double clamped = std::clamp(newValue, minimum, std::max(minimum, maximum));
  if (value == clamped) return;
  value = clamped;
  changed();
}

// `lround` rounds halves away from zero: 2.5 gives 3.
int Slider::integerValue() const { return static_cast<int>(std::lround(value)); }

double Slider::valueAt(const Event& event) const {
  const double width = frame().size.width;
  if (width <= 0) return minimum;
  // At width 200 and x 50 the fraction is 0.25, so a slider from 0 to 10 gives 2.5. A pointer
  // beyond either end gives that end.
  const double fraction = std::clamp(convertPointFromWindow(event.locationInWindow).x / width, 0.0, 1.0);
  return minimum + fraction * (maximum - minimum);
}

void Slider::mouseDown(const Event& event) {
  if (!isEnabled()) return;
  tracking = true;
  userSlid(valueAt(event), EventType::LeftMouseDown);
}

void Slider::mouseDragged(const Event& event) {
  if (tracking) userSlid(valueAt(event), EventType::LeftMouseDragged);
}

void Slider::mouseUp(const Event& event) {
  if (!tracking) return;
  tracking = false;
  userSlid(valueAt(event), EventType::LeftMouseUp);
}

void Slider::userSlid(double newValue, EventType phase) {
  if (!isEnabled()) return;
  // Holds a strong reference so that an action that releases the slider cannot destroy it
  // mid-call.
  const auto keepAlive = weak_from_this().lock();
  setDoubleValue(newValue);
  const CurrentEventScope scope(phase);
  // A key press counts as a finished change, like the mouse up.
  const bool ends = phase == EventType::LeftMouseUp || phase == EventType::KeyDown;
  if (continuous || ends) sendAction();
}

}  // namespace kit
