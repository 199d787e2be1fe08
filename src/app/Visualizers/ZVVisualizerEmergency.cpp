/*
 * Draws six equal stripes that alternate red and blue, and swaps the two colours at every drawing.
 */
#include "app/Visualizers/ZVVisualizerEmergency.h"

#include "app/Global/Global.h"
#include "kit/quartz/Color.h"
#include "kit/quartz/GraphicsContext.h"

namespace zentrel {

namespace {

constexpr int stripeCount = 6;
constexpr double redHue = 1.0;
constexpr double blueHue = 2.0 / 3.0;

}  // namespace

void ZVVisualizerEmergency::drawRect(kit::Rect) {
  auto* context = kit::GraphicsContext::current();
  if (!context) return;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // Vertical stripes along a bottom Dock, horizontal ones up a side Dock.
  const bool bottomDock = dockPosition() == "bottom";
  for (int i = 0; i < stripeCount; ++i) {
    const bool even = i % 2 == 0;
    // When the toggle is true, the even stripes are red and the odd ones blue; the flip at the end
    // swaps them for the next frame.
    const double hue = even == emergencyPatternToggle ? redHue : blueHue;
    context->setFillColor(kit::Color::colorWithHue(hue, 1.0, 1.0, 1.0));
    // Each stripe takes one sixth of the width along a bottom Dock, or one sixth of the height
    // otherwise.
    context->fillRect(bottomDock ? kit::makeRect(i * w / stripeCount, 0, w / stripeCount, h)
                                 : kit::makeRect(0, i * h / stripeCount, w, h / stripeCount));
  }
  emergencyPatternToggle = !emergencyPatternToggle;
}

}  // namespace zentrel
