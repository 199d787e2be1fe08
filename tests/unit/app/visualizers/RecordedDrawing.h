/*
 * Helpers shared by the visualizer tests. drawOnce renders a view into a recording context and
 * returns the rectangles it filled. The expect helpers compare a rectangle or colour field by
 * field within 1e-9.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kit/appkit/View.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace visualizertest {

// One drawing of `view` into a recording context: the rectangles it filled, in order.
inline std::vector<kit::RecordingGraphicsContext::Operation> drawOnce(kit::View& view) {
  kit::RecordingGraphicsContext context;
  {
    // The scope is closed by the inner block before operations() is read, so only drawRect's
    // output is captured.
    kit::GraphicsContext::Scope scope(context);
    view.drawRect(view.bounds());
  }
  return context.operations();
}

inline void expectRect(const kit::Rect& actual, double x, double y, double width, double height) {
  EXPECT_NEAR(actual.origin.x, x, 1e-9);
  EXPECT_NEAR(actual.origin.y, y, 1e-9);
  EXPECT_NEAR(actual.size.width, width, 1e-9);
  EXPECT_NEAR(actual.size.height, height, 1e-9);
}

inline void expectColor(const kit::Color& actual, const kit::Color& expected) {
  EXPECT_NEAR(actual.red, expected.red, 1e-9);
  EXPECT_NEAR(actual.green, expected.green, 1e-9);
  EXPECT_NEAR(actual.blue, expected.blue, 1e-9);
  EXPECT_NEAR(actual.alpha, expected.alpha, 1e-9);
}

// A fully saturated, opaque colour, so each test can write an expected colour as just a hue and,
// for dimmed shapes, a brightness.
inline kit::Color hue(double value, double brightness = 1.0) {
  return kit::Color::colorWithHue(value, 1, brightness, 1);
}

}  // namespace visualizertest
