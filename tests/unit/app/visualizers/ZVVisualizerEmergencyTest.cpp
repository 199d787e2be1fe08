/*
 * Tests for the emergency visualizer. It fills six equal stripes across the view, alternating
 * between hue 1.0 and hue 2/3, and the pair swaps on each drawing. A bottom Dock gives vertical
 * stripes from left to right, and a side Dock gives horizontal stripes from the bottom up. The
 * colour phase lives in the global zentrel::emergencyPatternToggle.
 */
#include "app/Visualizers/ZVVisualizerEmergency.h"

#include <gtest/gtest.h>

#include "app/Global/Global.h"
#include "support/AppWorld.h"
#include "unit/app/visualizers/RecordedDrawing.h"

namespace {

using testsupport::AppWorld;
using visualizertest::drawOnce;
using visualizertest::expectColor;
using visualizertest::expectRect;
using visualizertest::hue;

const kit::Color red = hue(1.0);
const kit::Color blue = hue(2.0 / 3.0);

TEST(ZVVisualizerEmergency, SixStripesAlongTheDockSwappingOnEveryDraw) {
  const struct {
    const char* name;
    kit::Rect visibleFrame;
    kit::Size area;
    bool vertical;
  } cases[] = {
      {"bottom: vertical stripes from left to right", AppWorld::bottomDockVisibleFrame, {1512, 74}, true},
      {"left: horizontal stripes from the bottom up", AppWorld::leftDockVisibleFrame, {80, 957}, false},
      {"right: horizontal stripes from the bottom up", AppWorld::rightDockVisibleFrame, {80, 957}, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row builds its own AppWorld before creating its view, and each row expects draw 0 to
    // start red.
    AppWorld world;
    world.setScreen(AppWorld::screenFrame, row.visibleFrame);
    zentrel::ZVVisualizerEmergency view(kit::Rect{{0, 0}, row.area});
    const double w = row.area.width;
    const double h = row.area.height;

    for (int draw = 0; draw < 3; ++draw) {
      SCOPED_TRACE(draw);
      const auto drawn = drawOnce(view);
      ASSERT_EQ(drawn.size(), 6u);
      for (int i = 0; i < 6; ++i) {
        if (row.vertical)
          expectRect(drawn[i].rect, i * w / 6, 0, w / 6, h);
        else
          expectRect(drawn[i].rect, 0, i * h / 6, w, h / 6);
        // The first draw after launch starts red; each later one swaps.
        const bool redStripe = (i % 2 == 0) == (draw % 2 == 0);
        expectColor(drawn[i].color, redStripe ? red : blue);
      }
    }
  }
}

TEST(ZVVisualizerEmergency, NoContextNoDrawingAndNoSwap) {
  AppWorld world;
  zentrel::ZVVisualizerEmergency view(kit::makeRect(0, 0, 1512, 74));
  // drawRect with no scope installed must neither record anything nor flip the global toggle.
  view.drawRect(view.bounds());
  EXPECT_TRUE(zentrel::emergencyPatternToggle);
}

}  // namespace
