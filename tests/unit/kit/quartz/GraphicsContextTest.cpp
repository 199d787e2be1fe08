/*
 * Tests the graphics context. GraphicsContext::Scope makes a context current for its lifetime and
 * then restores the previous one, RecordingGraphicsContext records each fill with the colour set
 * before it, and Color builds colours from a hue and replaces alpha.
 */
#include <gtest/gtest.h>

#include "kit/quartz/Color.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace {

using kit::makeRect;
using kit::RecordingGraphicsContext;

TEST(GraphicsContext, CurrentOnlyInsideADrawing) {
  EXPECT_EQ(kit::GraphicsContext::current(), nullptr);
  RecordingGraphicsContext outer;
  RecordingGraphicsContext inner;
  {
    // Scopes nest: leaving the inner one restores the outer, and leaving the outer leaves no
    // current context.
    kit::GraphicsContext::Scope drawing(outer);
    {
      kit::GraphicsContext::Scope nested(inner);
      EXPECT_EQ(kit::GraphicsContext::current(), &inner);
    }
    EXPECT_EQ(kit::GraphicsContext::current(), &outer);
  }
  EXPECT_EQ(kit::GraphicsContext::current(), nullptr);
}

TEST(GraphicsContext, NegativeSizesExtendLeftAndDown) {
  static const struct {
    const char* name;
    kit::Rect given;
    kit::Rect filled;
  } cases[] = {
      {"positive", makeRect(0, 0, 30, 10), makeRect(0, 0, 30, 10)},
      {"negative width", makeRect(80, 0, -30, 10), makeRect(50, 0, 30, 10)},
      {"negative height", makeRect(0, 70, 30, -10), makeRect(0, 60, 30, 10)},
      {"both negative", makeRect(80, 70, -30, -10), makeRect(50, 60, 30, 10)},
  };
  // A negative width or height moves the origin back by that amount and stores a positive size;
  // for example, x 80 with width -30 becomes x 50 with width 30.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    RecordingGraphicsContext context;
    context.setFillColor(kit::Color::systemTealColor());
    context.fillRect(row.given);
    ASSERT_EQ(context.operations().size(), 1u);
    EXPECT_EQ(context.operations()[0].rect, row.filled);
    EXPECT_EQ(context.operations()[0].color, kit::Color::systemTealColor());
  }
}

TEST(Color, HueWrapsAndAlphaCopies) {
  static const struct {
    const char* name;
    double hue;
    kit::Color expected;
  } cases[] = {
      {"red at 0", 0.0, {1, 0, 0, 1}},
      {"red again at 1.0", 1.0, {1, 0, 0, 1}},
      {"blue at two thirds", 2.0 / 3.0, {0, 0, 1, 1}},
      {"green at one third", 1.0 / 3.0, {0, 1, 0, 1}},
      {"past a full turn", 1.0 + 1.0 / 6.0, {1, 1, 0, 1}},
  };
  // Hue is a fraction of a turn: 0 is red, 1/3 green and 2/3 blue. Values of 1 or more wrap, so 1
  // + 1/6 is taken as 1/6, which is yellow.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const kit::Color color = kit::Color::colorWithHue(row.hue, 1, 1, 1);
    EXPECT_NEAR(color.red, row.expected.red, 1e-9);
    EXPECT_NEAR(color.green, row.expected.green, 1e-9);
    EXPECT_NEAR(color.blue, row.expected.blue, 1e-9);
  }
  // The third argument scales the channels, so full-saturation red at 0.25 gives red 0.25.
  const kit::Color dark = kit::Color::colorWithHue(1.0, 1, 0.25, 1);
  EXPECT_EQ(dark, (kit::Color{0.25, 0, 0, 1}));
  EXPECT_EQ(kit::Color::systemRedColor().colorWithAlphaComponent(0.7).alpha, 0.7);
  EXPECT_EQ(kit::Color::systemRedColor().colorWithAlphaComponent(0.7).red, kit::Color::systemRedColor().red);
}

}  // namespace
