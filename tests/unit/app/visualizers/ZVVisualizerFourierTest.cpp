/*
 * Tests for the Fourier visualizer. It draws one bar per entry of _barsArray, sized by the globals
 * fourierBarWidth and fourierBarHeight. A bar's length is its value times the view's thickness
 * across the Dock, truncated, and the bar grows away from the Dock edge. Every bar in a drawing
 * shares one hue, taken from visualizerFourierDynamicHue wrapped into range, after which the
 * property moves by 0.001. Values that cannot be drawn give zero-length bars.
 */
#include "app/Visualizers/ZVVisualizerFourier.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/Global/Global.h"
#include "support/AppWorld.h"
#include "unit/app/visualizers/RecordedDrawing.h"

namespace {

using testsupport::AppWorld;
using visualizertest::drawOnce;
using visualizertest::expectColor;
using visualizertest::expectRect;
using visualizertest::hue;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ZVVisualizerFourier, BarsGrowAwayFromTheDockEdge) {
  const struct {
    const char* name;
    kit::Rect visibleFrame;
    // The rectangles of the bars 0 and 1 for the values 0.5 and 0.0866.
    kit::Rect first;
    kit::Rect second;
  } cases[] = {
      {"bottom, H 68", AppWorld::bottomDockVisibleFrame, kit::makeRect(0, 0, 23, 34), kit::makeRect(23, 0, 23, 5)},
      {"left, W 60", AppWorld::leftDockVisibleFrame, kit::makeRect(0, 0, 30, 14), kit::makeRect(0, 14, 5, 14)},
      // Negative widths reach leftwards from the right edge.
      {"right, W 60", AppWorld::rightDockVisibleFrame, kit::makeRect(30, 0, 30, 14), kit::makeRect(55, 14, 5, 14)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    world.setScreen(AppWorld::screenFrame, row.visibleFrame);
    // These globals are set before each view is built. The last test sets neither and expects a
    // width of 0.
    zentrel::fourierBarWidth = 23;
    zentrel::fourierBarHeight = 14;
    zentrel::ZVVisualizerFourier view(row.visibleFrame == AppWorld::bottomDockVisibleFrame
                                          ? kit::makeRect(0, 0, 1512, 68)
                                          : kit::makeRect(0, 0, 60, 957));
    // Bottom, height 68: 0.5 × 68 = 34 and 0.0866 × 68 = 5.89, truncated to 5. Side, width 60: 30
    // and 5.196, truncated to 5.
    view._barsArray = {0.5, 0.0866};
    const auto drawn = drawOnce(view);
    ASSERT_EQ(drawn.size(), 2u);
    expectRect(drawn[0].rect, row.first.origin.x, row.first.origin.y, row.first.size.width, row.first.size.height);
    expectRect(drawn[1].rect, row.second.origin.x, row.second.origin.y, row.second.size.width,
               row.second.size.height);
  }
}

TEST(ZVVisualizerFourier, EveryBarOfADrawingHasTheSameHueWhichMovesOn) {
  AppWorld world;
  zentrel::fourierBarWidth = 23;
  zentrel::ZVVisualizerFourier view(kit::makeRect(0, 0, 1512, 68));
  view._barsArray = std::vector<double>(64, 0.25);
  const auto first = drawOnce(view);
  ASSERT_EQ(first.size(), 64u);
  for (const auto& bar : first) expectColor(bar.color, hue(0.5));
  const auto second = drawOnce(view);
  expectColor(second.front().color, hue(0.501));
  // Unwrapped in the property, wrapped in the colour.
  view.visualizerFourierDynamicHue = 1.25;
  expectColor(drawOnce(view).front().color, hue(0.25));
  // The property keeps the unwrapped 1.25 plus 0.001, while the colour used 0.25.
  EXPECT_DOUBLE_EQ(view.visualizerFourierDynamicHue, 1.251);
}

TEST(ZVVisualizerFourier, LengthsThatCannotBeDrawnAreEmpty) {
  AppWorld world;
  zentrel::fourierBarWidth = 23;
  zentrel::ZVVisualizerFourier view(kit::makeRect(0, 0, 1512, 68));
  // NaN, infinity and 1e300 × 68 cannot become a bar length, so they are expected to give height
  // 0, the same as 0.0.
  view._barsArray = {nan, std::numeric_limits<double>::infinity(), 1e300, 0.0};
  const auto drawn = drawOnce(view);
  ASSERT_EQ(drawn.size(), 4u);
  for (const auto& bar : drawn) EXPECT_EQ(bar.rect.size.height, 0);
}

TEST(ZVVisualizerFourier, EmptyBarsOrUnsetWidthsDrawNothingVisible) {
  AppWorld world;
  zentrel::ZVVisualizerFourier view(kit::makeRect(0, 0, 1512, 68));
  EXPECT_TRUE(drawOnce(view).empty());
  view._barsArray = {1.0};
  const auto drawn = drawOnce(view);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].rect.size.width, 0);
}

}  // namespace
