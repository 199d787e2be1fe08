#pragma once

#include <memory>

#include "kit/appkit/View.h"
#include "kit/quartz/GradientLayer.h"

namespace zentrel {

// A glowing red band that sweeps along the Dock and back. The sweep is set up afresh each time the
// view is about to draw, so it restarts then.
class ZVVisualizerKITT : public kit::View {
 public:
  explicit ZVVisualizerKITT(kit::Rect frame = {}) : View(frame) {}

  void viewWillDraw() override;

  const std::shared_ptr<kit::GradientLayer> animationLayer = std::make_shared<kit::GradientLayer>();
};

}  // namespace zentrel
