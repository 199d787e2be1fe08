#pragma once

#include <map>
#include <string>

#include "kit/appkit/View.h"

namespace zentrel {

// A bar at the detected pitch with falling neighbours on both sides, and a level strip along the
// Dock's screen edge. The bars flicker between full and half brightness from one drawing to the
// next. Main thread only.
class ZVVisualizerTone final : public kit::View {
 public:
  explicit ZVVisualizerTone(kit::Rect frame = {}) : kit::View(frame) {}

  void drawRect(kit::Rect dirtyRect) override;

  // "barNum": the bar of the pitch, 1 to 64; "barAmplitude": its level. Set by the bar controller
  // before each display.
  std::map<std::string, double> _barNumAmpPair;
  int flickerToggle = 0;
  double barBrightness = 1.0;
  double visualizerToneDynamicHue = 0.5;
};

}  // namespace zentrel
