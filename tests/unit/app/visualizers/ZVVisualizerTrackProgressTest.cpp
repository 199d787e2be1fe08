/*
 * Checks how the track progress view fills its bounds. Each row sets the screen's visible frame so
 * that the Dock sits at the bottom, left or right, and sizes the view to that Dock area. It then
 * sets the direction, progress and color, draws once, and expects exactly one filled rect in that
 * color. The direction "long" fills along the Dock, and any other value fills across it from the
 * screen edge.
 */
#include "app/Visualizers/ZVVisualizerTrackProgress.h"

#include <gtest/gtest.h>

#include "support/AppWorld.h"
#include "unit/app/visualizers/RecordedDrawing.h"

namespace {

using testsupport::AppWorld;
using visualizertest::drawOnce;
using visualizertest::expectColor;
using visualizertest::expectRect;

// The Dock areas of the test desktop: 1512 × 74 at the bottom, 80 × 957 on a side.
TEST(ZVVisualizerTrackProgress, FillsAlongOrAcrossTheDockOnEachEdge) {
  // Each row's filled rect follows from its numbers: 0.5 × 1512 = 756 wide, 0.45 × 74 = 33.3 high,
  // 0.45 × 80 = 36 wide, and on the right 80 − 36 = 44 as the origin, so the strip touches the
  // screen edge.
  const struct {
    const char* name;
    kit::Rect visibleFrame;
    kit::Size area;
    const char* direction;
    double progress;
    kit::Rect filled;
  } cases[] = {
      {"bottom, along: left to right", AppWorld::bottomDockVisibleFrame, {1512, 74}, "long", 0.5,
       kit::makeRect(0, 0, 756, 74)},
      {"bottom, across: upward", AppWorld::bottomDockVisibleFrame, {1512, 74}, "short", 0.45,
       kit::makeRect(0, 0, 1512, 33.3)},
      {"left, along: upward", AppWorld::leftDockVisibleFrame, {80, 957}, "long", 0.5, kit::makeRect(0, 0, 80, 478.5)},
      {"left, across: rightward from the screen edge", AppWorld::leftDockVisibleFrame, {80, 957}, "short", 0.45,
       kit::makeRect(0, 0, 36, 957)},
      {"right, along: upward", AppWorld::rightDockVisibleFrame, {80, 957}, "long", 0.5,
       kit::makeRect(0, 0, 80, 478.5)},
      // The edge case of a right Dock: 0.45 of the thickness next to the right screen edge.
      {"right, across: leftward from the screen edge", AppWorld::rightDockVisibleFrame, {80, 957}, "short", 0.45,
       kit::makeRect(44, 0, 36, 957)},
      {"any direction but long is across", AppWorld::bottomDockVisibleFrame, {1512, 74}, "sideways", 0.5,
       kit::makeRect(0, 0, 1512, 37)},
      {"nothing at zero", AppWorld::rightDockVisibleFrame, {80, 957}, "long", 0.0, kit::makeRect(0, 0, 80, 0)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    world.setScreen(AppWorld::screenFrame, row.visibleFrame);
    zentrel::ZVVisualizerTrackProgress view(kit::Rect{{0, 0}, row.area});
    view._direction = row.direction;
    view._progress = row.progress;
    view._color = kit::Color::systemTealColor().colorWithAlphaComponent(0.7);

    const auto drawn = drawOnce(view);
    // Even at zero progress one fill is recorded, with zero height.
    ASSERT_EQ(drawn.size(), 1u);
    expectRect(drawn[0].rect, row.filled.origin.x, row.filled.origin.y, row.filled.size.width,
               row.filled.size.height);
    expectColor(drawn[0].color, kit::Color::systemTealColor().colorWithAlphaComponent(0.7));
  }
}

TEST(ZVVisualizerTrackProgress, StartsGreenAlongTheDockAndDrawsNothingOutsideADrawing) {
  AppWorld world;
  zentrel::ZVVisualizerTrackProgress view(kit::makeRect(0, 0, 1512, 74));
  EXPECT_EQ(view._direction, "long");
  EXPECT_EQ(view._progress, 0.0);
  EXPECT_EQ(view._color, kit::Color::systemGreenColor());
  // No expectation follows: the call only has to return when no drawing is being recorded.
  view.drawRect(view.bounds());
}

}  // namespace
