/*
 * Tests for the KITT visualizer. viewWillDraw sets up animationLayer, a gradient band, together
 * with an autoreversing 0.75-second "position" animation under the key linearMovement that sweeps
 * the band along the Dock. Geometry is read from the presentation layer at times measured from
 * world.time.now(). Colours and gradient stops are read straight from the layers. Each
 * viewWillDraw restarts the sweep at the current time without adding the band a second time. A
 * view without a backing layer still builds the band and its animation.
 */
#include "app/Visualizers/ZVVisualizerKITT.h"

#include <gtest/gtest.h>

#include <memory>

#include "kit/quartz/BasicAnimation.h"
#include "support/AppWorld.h"
#include "unit/app/visualizers/RecordedDrawing.h"

namespace {

using testsupport::AppWorld;
using visualizertest::expectColor;
using visualizertest::expectRect;
using visualizertest::hue;

std::shared_ptr<zentrel::ZVVisualizerKITT> drawnKITT(kit::Size area) {
  auto view = std::make_shared<zentrel::ZVVisualizerKITT>(kit::Rect{{0, 0}, area});
  // setWantsLayer gives the view a layer() that the band joins as a sublayer. Without it, layer()
  // stays null, as the last test shows.
  view->setWantsLayer(true);
  view->viewWillDraw();
  return view;
}

// The band's rectangle in the view at `seconds` into the sweep.
kit::Rect bandAt(const zentrel::ZVVisualizerKITT& view, const AppWorld& world, double seconds) {
  // The presentation layer is sampled at an absolute time, so `seconds` is added to the world
  // clock's current time.
  return view.animationLayer->presentationLayer(world.time.now() + seconds)->frame();
}

TEST(ZVVisualizerKITT, BandSweepsTheDockLengthOnEachEdge) {
  const struct {
    const char* name;
    kit::Rect visibleFrame;
    kit::Size area;
    kit::Rect atStart;
    kit::Rect atTurn;
  } cases[] = {
      // Dock 74 thick: a band 67 thick centred at y 33, turned to lie along the Dock, 756 long.
      {"bottom", AppWorld::bottomDockVisibleFrame, {1512, 74}, kit::makeRect(-378, -0.5, 756, 67),
       kit::makeRect(1134, -0.5, 756, 67)},
      // The edge case: a left Dock 70 thick gives a band 63 wide whose centre runs from y 0 to 957.
      {"left, 70 thick", kit::makeRect(70, 0, 1442, 957), {70, 957}, kit::makeRect(-0.5, -239, 63, 478),
       kit::makeRect(-0.5, 718, 63, 478)},
      // 80 thick: a band 73 wide centred at x 36, rounded down from 36.5.
      {"right", AppWorld::rightDockVisibleFrame, {80, 957}, kit::makeRect(-0.5, -239, 73, 478),
       kit::makeRect(-0.5, 718, 73, 478)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    world.setScreen(AppWorld::screenFrame, row.visibleFrame);
    const auto view = drawnKITT(row.area);

    const auto movement =
        std::dynamic_pointer_cast<const kit::BasicAnimation>(view->animationLayer->animationForKey("linearMovement"));
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->keyPath(), "position");
    EXPECT_EQ(movement->duration(), 0.75);
    EXPECT_TRUE(movement->autoreverses());

    // The settings of the band's size have finished their own implicit animations by a full pass.
    const auto start = bandAt(*view, world, 1.5);
    expectRect(start, row.atStart.origin.x, row.atStart.origin.y, row.atStart.size.width, row.atStart.size.height);
    // 0.75 s is the far end of the autoreversing pass: for the bottom Dock the centre sits at x
    // 1512, so the origin is 1512 − 378 = 1134.
    const auto turn = bandAt(*view, world, 0.75);
    expectRect(turn, row.atTurn.origin.x, row.atTurn.origin.y, row.atTurn.size.width, row.atTurn.size.height);
    // A day later the band must still be moving.
    EXPECT_TRUE(view->animationLayer->isAnimating(world.time.now() + 86400.0)) << "the sweep does not stop";
  }
}

TEST(ZVVisualizerKITT, GlowRunsUpTheBandOverADarkRedView) {
  AppWorld world;
  const auto view = drawnKITT({1512, 74});
  // The view's backing is dark red: hue 1.0 at brightness 0.25.
  expectColor(view->layer()->backgroundColor(), hue(1.0, 0.25));
  ASSERT_EQ(view->layer()->sublayers().size(), 1u);
  EXPECT_EQ(view->layer()->sublayers()[0], view->animationLayer);

  const auto& colors = view->animationLayer->colors();
  ASSERT_EQ(colors.size(), 5u);
  const kit::Color expected[] = {hue(1.0, 0.25), hue(1.0, 0.75), kit::Color::whiteColor(), hue(1.0, 0.75),
                                 hue(1.0, 0.25)};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    SCOPED_TRACE(i);
    expectColor(colors[i], expected[i]);
  }
  // White sits at the band's middle (0.5), with 0.75-brightness red at 0.45 and 0.55 and dark red
  // at 0.05 and 0.95. A startPoint of (0.5, 0) runs the gradient up the band.
  EXPECT_EQ(view->animationLayer->locations(), (std::vector<double>{0.05, 0.45, 0.5, 0.55, 0.95}));
  EXPECT_EQ(view->animationLayer->startPoint(), (kit::Point{0.5, 0.0}));
}

TEST(ZVVisualizerKITT, EachDrawRestartsTheSweep) {
  AppWorld world;
  const auto view = drawnKITT({1512, 74});
  // The clock moves 0.5 s so that a restarted sweep can be told apart from the first one by its
  // beginTime.
  world.time.runFor(0.5);
  view->viewWillDraw();
  EXPECT_EQ(view->animationLayer->animationForKey("linearMovement")->beginTime(), world.time.now());
  EXPECT_EQ(view->layer()->sublayers().size(), 1u) << "the band is added once";
}

TEST(ZVVisualizerKITT, WithoutALayerTheBandIsStillSetUp) {
  AppWorld world;
  zentrel::ZVVisualizerKITT view(kit::makeRect(0, 0, 1512, 74));
  view.viewWillDraw();
  EXPECT_EQ(view.layer(), nullptr);
  EXPECT_NE(view.animationLayer->animationForKey("linearMovement"), nullptr);
}

}  // namespace
