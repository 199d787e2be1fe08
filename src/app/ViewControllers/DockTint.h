#pragma once

#include <memory>
#include <string>

#include "kit/appkit/View.h"
#include "kit/foundation/Timer.h"
#include "kit/quartz/GradientLayer.h"
#include "kit/quartz/KeyframeAnimation.h"
#include "kit/quartz/Layer.h"

namespace zentrel {

class ZVVisualizerEmergency;
class ZVVisualizerKITT;

// The Dock-area tint and effects of one bar controller, which owns one of these and passes its
// outlets to updateDockTint. Main thread only. The three controllers differ only in the edge their
// gradients start from.
class DockTint {
 public:
  // `dockEdge` is the controller's edge: "bottom", "left" or "right".
  explicit DockTint(std::string dockEdge) : edge(std::move(dockEdge)) {}
  ~DockTint();
  DockTint(const DockTint&) = delete;
  DockTint& operator=(const DockTint&) = delete;

  // Applies "showDockTint" and "dockTintColor", after undoing the effects of the last call; does
  // nothing while an outlet is not connected.
  void updateDockTint(const std::weak_ptr<kit::View>& dockAreaView,
                      const std::weak_ptr<ZVVisualizerEmergency>& visualizerEmergency,
                      const std::weak_ptr<ZVVisualizerKITT>& visualizerKITT);

  std::shared_ptr<kit::KeyframeAnimation> dockTintHueAnimation;
  std::shared_ptr<kit::KeyframeAnimation> dockTintHueGradientAnimation;
  const std::shared_ptr<kit::Layer> dockTintHueAnimationLayer = std::make_shared<kit::Layer>();
  const std::shared_ptr<kit::GradientLayer> dockTintHueGradientLayer = std::make_shared<kit::GradientLayer>();
  std::shared_ptr<kit::Timer> visualizerEmergencyTimer;

 private:
  void applyGradient(kit::Layer& dockAreaLayer, kit::Size size, kit::Color color);
  void applyCycle(kit::Layer& dockAreaLayer, kit::Size size, const std::string& value);

  const std::string edge;
};

}  // namespace zentrel
