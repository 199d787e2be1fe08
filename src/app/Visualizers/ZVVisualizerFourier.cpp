/*
 * Draws one bar per entry of _barsArray against the screen edge the Dock sits on, all in the same
 * hue within a drawing, then moves the hue on by hueStep so the next drawing has a new colour. A
 * bar's length is the view's extent across the Dock times its value, cut to whole points.
 */
#include "app/Visualizers/ZVVisualizerFourier.h"

#include <cmath>

#include "app/Global/Global.h"
#include "app/Visualizers/WholeNumber.h"
#include "kit/quartz/GraphicsContext.h"

namespace zentrel {
namespace {

constexpr double hueStep = 0.001;

// Whole points; a length that cannot be drawn counts as none.
double wholeLength(double length) { return static_cast<double>(truncatedToWholeNumber(length).value_or(0)); }

}  // namespace

void ZVVisualizerFourier::drawRect(kit::Rect) {
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  if (auto* context = kit::GraphicsContext::current()) {
    const std::string edge = dockPosition();
    for (std::size_t i = 0; i < _barsArray.size(); ++i) {
      const double value = _barsArray[i];
      const double slot = static_cast<double>(i);
      // Only the drawn hue is wrapped; the stored one keeps growing, so a stored 1.2 is drawn as
      // 0.2.
      context->setFillColor(kit::Color::colorWithHue(std::fmod(visualizerFourierDynamicHue, 1.0), 1, 1, 1));
      if (edge == "bottom") {
        // In a view 60 points high, a value of 0.5 gives a bar 30 points tall; slot i starts at i
        // times fourierBarWidth.
        context->fillRect(kit::makeRect(fourierBarWidth * slot, 0, fourierBarWidth, wholeLength(height * value)));
      } else if (edge == "left") {
        context->fillRect(kit::makeRect(0, fourierBarHeight * slot, wholeLength(width * value), fourierBarHeight));
      } else if (edge == "right") {
        // The bar starts at the right edge with a negative width, so it grows leftward, away from
        // a right-hand Dock.
        context->fillRect(
            kit::makeRect(width, fourierBarHeight * slot, -wholeLength(width * value), fourierBarHeight));
      }
    }
  }
  // The hue moves on even when there was no context or the edge matched none of the three, so
  // nothing was drawn.
  visualizerFourierDynamicHue += hueStep;
}

}  // namespace zentrel
