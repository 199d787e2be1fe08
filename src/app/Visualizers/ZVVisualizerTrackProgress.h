#pragma once

#include <string>

#include "kit/appkit/View.h"
#include "kit/quartz/Color.h"

namespace zentrel {

// The translucent track-progress fill over the Dock area. The bar controller writes the three
// properties directly and redraws the view after each write.
class ZVVisualizerTrackProgress : public kit::View {
 public:
  explicit ZVVisualizerTrackProgress(kit::Rect frame = {}) : View(frame) {}

  // Fills along the Dock for "long", across its thickness for any other value; the edge is asked
  // afresh at every draw.
  void drawRect(kit::Rect dirtyRect) override;

  std::string _direction = "long";
  // 0 (empty) to 1 (full); more than 1 fills past the bounds, which clip it.
  double _progress = 0.0;
  kit::Color _color = kit::Color::systemGreenColor();
};

}  // namespace zentrel
