#pragma once

#include "kit/appkit/Control.h"

namespace kit {

// A horizontal slider from a minimum to a maximum value. A continuous slider sends its action on
// the mouse down, each drag and the mouse up; another one only on the mouse up. The application's
// current event tells the action which it is.
class Slider : public Control {
 public:
  explicit Slider(Rect frame = {});

  double minValue() const { return minimum; }
  void setMinValue(double value);
  double maxValue() const { return maximum; }
  void setMaxValue(double value);

  // Kept within the range.
  double doubleValue() const { return value; }
  void setDoubleValue(double newValue);
  int integerValue() const;
  void setIntegerValue(int newValue) { setDoubleValue(newValue); }

  bool isContinuous() const { return continuous; }
  void setContinuous(bool isContinuous) { continuous = isContinuous; }

  // The knob follows the mouse across the slider's width.
  void mouseDown(const Event& event) override;
  void mouseDragged(const Event& event) override;
  void mouseUp(const Event& event) override;

  // The user moved the knob to `newValue` through the host's widget, in the phase given by the
  // event type (a left mouse down, drag or up, or a key).
  void userSlid(double newValue, EventType phase);

 private:
  double valueAt(const Event& event) const;

  double minimum = 0;
  double maximum = 1;
  double value = 0;
  bool continuous = false;
  bool tracking = false;
};

}  // namespace kit
