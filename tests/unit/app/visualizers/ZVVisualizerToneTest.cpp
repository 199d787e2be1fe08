/*
 * Tests for the tone visualizer. It draws a strip along the Dock edge whose thickness is the
 * amplitude times the Dock's depth, capped at half. It then draws a pitch bar at slot barNum and
 * twelve neighbours that alternate either side of it, with heights that fall off away from the
 * centre. Inputs come from the _barNumAmpPair map and the globals toneBarWidth and toneBarHeight.
 * Each drawRect moves visualizerToneDynamicHue by 0.003 and toggles the bar brightness, even
 * without a graphics context.
 */
#include "app/Visualizers/ZVVisualizerTone.h"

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

TEST(ZVVisualizerTone, DrawsTheStripThenThePitchBarAndItsNeighboursOnABottomDock) {
  AppWorld world;
  zentrel::toneBarWidth = 23;
  zentrel::ZVVisualizerTone view(kit::makeRect(0, 0, 1512, 68));
  view._barNumAmpPair = {{"barNum", 10}, {"barAmplitude", 0.1}};
  const auto drawn = drawOnce(view);
  ASSERT_EQ(drawn.size(), 14u);
  // Strip height: 68 × 0.1 = 6.8.
  expectRect(drawn[0].rect, 0, 0, 1512, 6.8);
  const struct {
    double x;
    double height;
  } bars[] = {{207, 20.4}, {230, 10.2}, {184, 10.2}, {253, 6.8},  {161, 6.8},   {276, 5.1},   {138, 5.1},
              {299, 2.55}, {115, 2.55}, {322, 1.7},  {92, 1.7},   {345, 1.275}, {69, 1.275}};
  for (std::size_t i = 0; i < std::size(bars); ++i) {
    SCOPED_TRACE(i);
    expectRect(drawn[i + 1].rect, bars[i].x, 0, 23, bars[i].height);
  }
}

TEST(ZVVisualizerTone, SideDocksMeasureAcrossTheWidth) {
  const struct {
    const char* name;
    kit::Rect visibleFrame;
    double stripX;
    double centreX;
    double neighbourX;
  } cases[] = {
      {"left", AppWorld::leftDockVisibleFrame, 0, 0, 0},
      {"right", AppWorld::rightDockVisibleFrame, 54, 42, 51},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    world.setScreen(AppWorld::screenFrame, row.visibleFrame);
    zentrel::toneBarHeight = 14;
    zentrel::ZVVisualizerTone view(kit::makeRect(0, 0, 60, 957));
    view._barNumAmpPair = {{"barNum", 1}, {"barAmplitude", 0.1}};
    const auto drawn = drawOnce(view);
    ASSERT_EQ(drawn.size(), 14u);
    expectRect(drawn[0].rect, row.stripX, 0, 6, 957);
    expectRect(drawn[1].rect, row.centreX, 0, 18, 14);
    // The neighbour below bar 1 lies outside the view.
    expectRect(drawn[3].rect, row.neighbourX, -14, 9, 14);
  }
}

TEST(ZVVisualizerTone, TheStripStopsAtHalfTheDock) {
  AppWorld world;
  zentrel::ZVVisualizerTone view(kit::makeRect(0, 0, 1512, 68));
  view._barNumAmpPair = {{"barNum", 32}, {"barAmplitude", 400}};
  // 400 × 68 would overflow the view, so the strip is capped at 68 / 2 = 34.
  expectRect(drawOnce(view)[0].rect, 0, 0, 1512, 34);
}

TEST(ZVVisualizerTone, FlickersAndKeepsTheStripAheadInHue) {
  AppWorld world;
  zentrel::ZVVisualizerTone view(kit::makeRect(0, 0, 1512, 68));
  view._barNumAmpPair = {{"barNum", 5}, {"barAmplitude", 0.2}};
  const double brightness[] = {1.0, 0.5, 1.0};
  double expectedHue = 0.5;
  for (double expected : brightness) {
    SCOPED_TRACE(expected);
    // The hue moves before each drawing, so the first drawing already uses 0.503. The strip stays
    // 0.2 ahead of the bars, and the bars alone carry the flickering brightness.
    expectedHue += 0.003;
    const auto drawn = drawOnce(view);
    EXPECT_EQ(view.barBrightness, expected);
    expectColor(drawn[0].color, hue(expectedHue + 0.2));
    expectColor(drawn[1].color, hue(expectedHue, expected));
  }
}

TEST(ZVVisualizerTone, AMapWithoutBothValuesDrawsEmptyBarsAtTheFirstSlot) {
  AppWorld world;
  zentrel::toneBarWidth = 23;
  zentrel::ZVVisualizerTone view(kit::makeRect(0, 0, 1512, 68));
  // barAmplitude is missing, so although barNum is 40, the bars are expected at slot 0 with no
  // height.
  view._barNumAmpPair = {{"barNum", 40}};
  const auto drawn = drawOnce(view);
  ASSERT_EQ(drawn.size(), 14u);
  for (const auto& shape : drawn) EXPECT_EQ(shape.rect.size.height, 0);
  EXPECT_EQ(drawn[1].rect.origin.x, 0);
}

TEST(ZVVisualizerTone, FlickerAndHueMoveWithoutAGraphicsContext) {
  AppWorld world;
  zentrel::ZVVisualizerTone view(kit::makeRect(0, 0, 1512, 68));
  view.drawRect(view.bounds());
  // A single drawRect outside any scope still flips the flicker and moves the hue from 0.5 to
  // 0.503.
  EXPECT_EQ(view.flickerToggle, 1);
  EXPECT_NEAR(view.visualizerToneDynamicHue, 0.503, 1e-12);
}

}  // namespace
