#pragma once

#include <vector>

#include "kit/appkit/View.h"

namespace zentrel {

// A spectrum of bars that grow away from the Dock's screen edge, one colour per drawing, the hue
// moving on at every drawing. Main thread only.
class ZVVisualizerFourier final : public kit::View {
 public:
  explicit ZVVisualizerFourier(kit::Rect frame = {}) : kit::View(frame) {}

  void drawRect(kit::Rect dirtyRect) override;

  // Bar lengths as fractions of the view's extent across the Dock; the bar controller sets them
  // before each display.
  std::vector<double> _barsArray;
  // Wrapped only where it colours the bars.
  double visualizerFourierDynamicHue = 0.5;
};

}  // namespace zentrel
