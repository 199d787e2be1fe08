/*
 * Tests for the amplitude visualizer. Each test sets _amplitude, draws once, and checks the
 * recorded blocks, their hues and the hue fields left on the view. On a side Dock the blocks stack
 * upwards. On a bottom Dock each block is drawn twice, once on each side of the centre. Levels
 * that cannot be counted draw nothing. The three hue fields move on every drawRect, even when no
 * graphics context is installed.
 */
#include "app/Visualizers/ZVVisualizerAmplitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/AppWorld.h"
#include "unit/app/visualizers/RecordedDrawing.h"

namespace {

using testsupport::AppWorld;
using visualizertest::drawOnce;
using visualizertest::expectColor;
using visualizertest::expectRect;
using visualizertest::hue;

TEST(ZVVisualizerAmplitude, StacksBlocksUpwardsOnASideDock) {
  AppWorld world;
  world.setScreen(AppWorld::screenFrame, AppWorld::leftDockVisibleFrame);
  zentrel::ZVVisualizerAmplitude view(kit::makeRect(0, 0, 60, 944));

  view._amplitude = 0.5f;
  const auto half = drawOnce(view);
  // 944 / 32 = 29.5, so a level of 0.5 gives 16 blocks whose top reaches 472, half the view's
  // height.
  EXPECT_DOUBLE_EQ(view.blockSize, 29.5);
  ASSERT_EQ(half.size(), 16u);
  for (std::size_t i = 0; i < half.size(); ++i) {
    SCOPED_TRACE(i);
    expectRect(half[i].rect, 0, 29.5 * static_cast<double>(i), 60, 29.5);
    // Blocks 0 to 4 use the normal hue and the rest use the warning hue. Both hues are already
    // 0.0008 past the starts that the last test implies, 0.33 and 0.17.
    expectColor(half[i].color, i < 5 ? hue(0.3308) : hue(0.1708));
  }
  EXPECT_DOUBLE_EQ(half.back().rect.origin.y + half.back().rect.size.height, 472);

  view._amplitude = 1.0f;
  const auto full = drawOnce(view);
  ASSERT_EQ(full.size(), 32u);
  EXPECT_DOUBLE_EQ(full.back().rect.origin.y + full.back().rect.size.height, 944);
  // The second drawing moved every hue by 0.0016.
  for (std::size_t i = 17; i < 32; ++i) expectColor(full[i].color, hue(0.0024));
}

TEST(ZVVisualizerAmplitude, GrowsFromTheCentreOnABottomDock) {
  AppWorld world;
  zentrel::ZVVisualizerAmplitude view(kit::makeRect(0, 0, 1512, 72));
  // 2/32 counts two blocks, and each is drawn on both sides, so four rectangles are recorded.
  view._amplitude = 2.0f / 32;
  const auto drawn = drawOnce(view);
  // 1512 / 64 = 23.625, and the centre is at x 756. Block 1 lies at 756 + 23.625 on the right and
  // at 756 − 23.625 on the left.
  EXPECT_DOUBLE_EQ(view.blockSize, 23.625);
  ASSERT_EQ(drawn.size(), 4u);
  // Block 0 is the same rectangle on both sides.
  expectRect(drawn[0].rect, 756, 0, 23.625, 72);
  expectRect(drawn[1].rect, 756, 0, 23.625, 72);
  expectRect(drawn[2].rect, 779.625, 0, 23.625, 72);
  expectRect(drawn[3].rect, 732.375, 0, 23.625, 72);
}

TEST(ZVVisualizerAmplitude, DrawsNoBlockForLevelsItCannotCount) {
  AppWorld world;
  const struct {
    const char* name;
    float level;
  } cases[] = {
      {"below one block", 0.03f},
      {"negative", -0.5f},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"infinite", std::numeric_limits<float>::infinity()},
      // 1e30 × 32 is beyond a 64-bit integer.
      {"beyond the integer range", 1e30f},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    zentrel::ZVVisualizerAmplitude view(kit::makeRect(0, 0, 1512, 72));
    view._amplitude = row.level;
    EXPECT_TRUE(drawOnce(view).empty());
  }
}

TEST(ZVVisualizerAmplitude, StopsAtTheLastBlockThatCanShow) {
  AppWorld world;
  zentrel::ZVVisualizerAmplitude view(kit::makeRect(0, 0, 1512, 72));
  // 800 × 32 far exceeds the view, so only blocks 0 to 32 are drawn on each side, 66 in all. The
  // left block 32 lands at 756 − 32 × 23.625 = 0.
  view._amplitude = 800.0f;
  const auto drawn = drawOnce(view);
  ASSERT_EQ(drawn.size(), 66u);
  // The left-hand block 32 still covers the view's first block, in the danger hue.
  expectRect(drawn[65].rect, 0, 0, 23.625, 72);
  expectColor(drawn[65].color, hue(0.0008));
}

TEST(ZVVisualizerAmplitude, MovesItsHuesAtEveryDrawing) {
  AppWorld world;
  const struct {
    const char* name;
    double start;
    double used;
    double left;
  } cases[] = {
      {"normal level", 0.33, 0.3308, 0.3316},
      // Past 1.0 the hue starts again from 0.0 for this drawing.
      {"wraps", 0.9995, 0.0, 0.0008},
  };
  // The hue is moved 0.0008 before drawing and wrapped to 0.0 past 1.0, then moved another 0.0008:
  // for the second row, 0.9995 → 1.0003 → 0.0 → 0.0008.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    zentrel::ZVVisualizerAmplitude view(kit::makeRect(0, 0, 1512, 72));
    view.hueNormalLevel = row.start;
    // One block drawn on both sides gives two rectangles.
    view._amplitude = 1.0f / 32;
    const auto drawn = drawOnce(view);
    ASSERT_EQ(drawn.size(), 2u);
    expectColor(drawn[0].color, hue(row.used));
    EXPECT_NEAR(view.hueNormalLevel, row.left, 1e-12);
  }
}

TEST(ZVVisualizerAmplitude, HuesMoveWithoutAGraphicsContext) {
  AppWorld world;
  zentrel::ZVVisualizerAmplitude view(kit::makeRect(0, 0, 1512, 72));
  view._amplitude = 1.0f;
  // Without a recording scope nothing is captured, yet each hue still moves by the full 0.0016 of
  // a drawing.
  view.drawRect(view.bounds());
  EXPECT_NEAR(view.hueNormalLevel, 0.3316, 1e-12);
  EXPECT_NEAR(view.hueWarningLevel, 0.1716, 1e-12);
  EXPECT_NEAR(view.hueDangerLevel, 0.0016, 1e-12);
}

}  // namespace
