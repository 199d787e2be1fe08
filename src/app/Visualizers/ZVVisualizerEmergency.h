#pragma once

#include "kit/appkit/View.h"

namespace zentrel {

// Six red and blue stripes across the Dock area; each draw swaps the colours for the next one
// through the program-wide emergencyPatternToggle.
class ZVVisualizerEmergency : public kit::View {
 public:
  explicit ZVVisualizerEmergency(kit::Rect frame = {}) : View(frame) {}

  void drawRect(kit::Rect dirtyRect) override;
};

}  // namespace zentrel
