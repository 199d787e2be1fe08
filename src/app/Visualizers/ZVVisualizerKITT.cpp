/*
 * Sets up an endless back-and-forth sweep of a red gradient band along the Dock each time the view
 * is about to draw. sweepForDock turns the screen and visible-area sizes into the band's size and
 * the two end points of its path, and viewWillDraw applies them to animationLayer. The layer's
 * colours and locations put a white centre between bright and dim red.
 */
#include "app/Visualizers/ZVVisualizerKITT.h"

#include <cstdint>
#include <limits>
#include <numbers>

#include "app/Global/Global.h"
#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/Color.h"
#include "kit/quartz/Transform3D.h"

namespace zentrel {

namespace {

// Hue 1.0 is the same as 0, red; only the brightness differs between the dim track and the bright
// centre.
kit::Color red(double brightness) { return kit::Color::colorWithHue(1.0, 1.0, brightness, 1.0); }

// The band is a little thinner than the Dock.
constexpr std::int64_t bandInset = 7;
constexpr kit::TimeInterval sweepDuration = 0.75;
// The greatest finite single-precision value: the sweep runs for as long as the view lives.
constexpr float sweepRepeatCount = std::numeric_limits<float>::max();

struct Sweep {
  kit::Size bandSize;
  kit::Point from;
  kit::Point to;
  bool rotated;
};

// Integer points throughout, halves rounded towards zero.
Sweep sweepForDock() {
  if (dockPosition() == "bottom") {
    // The Dock's thickness is what the menu bar and the visible area leave of the screen's height,
    // e.g. 1080 - 25 - 985 = 70, so the band is 63 and its centre 63 / 2 = 31.
    const std::int64_t thickness = screenHeight() - mainMenuBarHeight() - visibleScreenHeight();
    const std::int64_t band = thickness - bandInset;
    const auto centre = static_cast<double>(band / 2);
    return Sweep{{static_cast<double>(band), static_cast<double>(screenWidth() / 2)},
                 {0, centre},
                 {static_cast<double>(screenWidth()), centre},
                 true};
  }
  // For a side Dock the thickness comes from the width the visible area leaves, and the path runs
  // the full height below the menu bar.
  const std::int64_t band = screenWidth() - visibleScreenWidth() - bandInset;
  const std::int64_t length = screenHeight() - mainMenuBarHeight();
  const auto centre = static_cast<double>(band / 2);
  return Sweep{{static_cast<double>(band), static_cast<double>(length / 2)},
               {centre, 0},
               {centre, static_cast<double>(length)},
               false};
}

}  // namespace

void ZVVisualizerKITT::viewWillDraw() {
  if (auto backing = layer()) {
    backing->setBackgroundColor(red(0.25));
    // Adding the layer back here puts it on the view's backing layer before the animation is
    // attached.
    backing->addSublayer(animationLayer);
  }
  // Removing the old sweep first keeps repeated calls from stacking animations on the layer.
  animationLayer->removeAllAnimations();
  animationLayer->setColors({red(0.25), red(0.75), kit::Color::whiteColor(), red(0.75), red(0.25)});
  animationLayer->setLocations({0.05, 0.45, 0.5, 0.55, 0.95});

  kit::BasicAnimation movement("position");
  movement.setRepeatCount(sweepRepeatCount);
  movement.setDuration(sweepDuration);
  movement.setAutoreverses(true);

  const Sweep sweep = sweepForDock();
  // Turned a quarter, the band's height lies along a bottom Dock.
  if (sweep.rotated) animationLayer->setTransform(kit::Transform3D::makeRotation(std::numbers::pi / 2, 0, 0, 1));
  // The layer keeps its bounds origin and takes the band's size: the Dock's thickness as width,
  // half the screen's length along the Dock as height.
  kit::Rect bounds = animationLayer->bounds();
  bounds.size.width = sweep.bandSize.width;
  animationLayer->setBounds(bounds);
  bounds.size.height = sweep.bandSize.height;
  animationLayer->setBounds(bounds);
  movement.setFromValue(sweep.from);
  movement.setToValue(sweep.to);

  // The sweep runs from `from` to `to` in 0.75 s and, because it autoreverses, back again in
  // another 0.75 s.
  animationLayer->addAnimation(movement, "linearMovement");
}

}  // namespace zentrel
