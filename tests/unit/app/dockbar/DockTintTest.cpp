/*
 * Checks DockTint, which reads "showDockTint" and "dockTintColor" and applies them to a Dock area
 * view. A tint can be a translucent background, a gradient layer, a cycling colour animation,
 * Emergency stripes or the KITT sweep. DockArea builds the area view with both effect views hidden
 * inside it and owns the tint, and apply writes the two preferences and then calls updateDockTint.
 * Each test runs in its own AppWorld, whose fake clock drives the animations and timers. hostFrame
 * stands in for the host's per-frame drawing, so a test can tell a real redraw from an unchanged
 * frame.
 */
#include "app/ViewControllers/DockTint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Visualizers/ZVVisualizerEmergency.h"
#include "app/Visualizers/ZVVisualizerKITT.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/RecordingGraphicsContext.h"
#include "support/AppWorld.h"
#include "unit/app/visualizers/RecordedDrawing.h"

namespace {

using kit::Color;
using testsupport::AppWorld;
using visualizertest::hue;

// The clock counts seconds since 1970, so animated values carry about 1e-7 of rounding.
void expectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.red, expected.red, 1e-5);
  EXPECT_NEAR(actual.green, expected.green, 1e-5);
  EXPECT_NEAR(actual.blue, expected.blue, 1e-5);
  EXPECT_NEAR(actual.alpha, expected.alpha, 1e-5);
}

// A bar controller's Dock area with the effect views inside it, and the tint it owns.
struct DockArea {
  // Both effect views share the area's frame and start hidden, so a test sees them only once a
  // tint shows them; 1512 × 74 is a bottom Dock area.
  explicit DockArea(const std::string& edge, kit::Size size = {1512, 74})
      : dockAreaView(std::make_shared<kit::View>(kit::Rect{{0, 0}, size})),
        visualizerEmergency(std::make_shared<zentrel::ZVVisualizerEmergency>(kit::Rect{{0, 0}, size})),
        visualizerKITT(std::make_shared<zentrel::ZVVisualizerKITT>(kit::Rect{{0, 0}, size})),
        tint(edge) {
    dockAreaView->addSubview(visualizerEmergency);
    dockAreaView->addSubview(visualizerKITT);
    visualizerEmergency->setHidden(true);
    visualizerKITT->setHidden(true);
  }

  // The preferences are written before the update, because updateDockTint reads them when called.
  void apply(const std::string& value, bool show = true) {
    kit::UserDefaults::standard().setBool(show, "showDockTint");
    kit::UserDefaults::standard().setString(value, "dockTintColor");
    tint.updateDockTint(dockAreaView, visualizerEmergency, visualizerKITT);
  }

  Color background() const { return dockAreaView->layer()->backgroundColor(); }
  bool carries(const std::shared_ptr<kit::Layer>& layer) const {
    const auto& sublayers = dockAreaView->layer()->sublayers();
    return std::find(sublayers.begin(), sublayers.end(), layer) != sublayers.end();
  }
  // Samples the gradient's presentation layer at `seconds` past now, which gives the animated
  // state without advancing the clock.
  std::shared_ptr<const kit::GradientLayer> gradientAt(double seconds) const {
    return std::dynamic_pointer_cast<const kit::GradientLayer>(
        tint.dockTintHueGradientLayer->presentationLayer(kit::RunLoop::main().clock().now() + seconds));
  }

  // What the host does with a shown layer-backed view at each frame: it draws into its layer only
  // when the view or the layer needs display. Returns a new drawing, or nothing.
  static std::vector<kit::RecordingGraphicsContext::Operation> hostFrame(kit::View& view) {
    if (view.isHidden()) return {};
    const auto layer = view.layer();
    // Keeps the old contents so that an unchanged pointer afterwards means nothing was drawn.
    const auto before = layer->contents();
    if (view.needsDisplay()) layer->setNeedsDisplay();
    layer->displayIfNeeded();
    // Clearing the flag means that only a later request for display causes the next drawing.
    view.setNeedsDisplay(false);
    if (layer->contents() == before) return {};
    return layer->contents()->operations();
  }
  std::vector<kit::RecordingGraphicsContext::Operation> stripesFrame() { return hostFrame(*visualizerEmergency); }

  std::shared_ptr<kit::View> dockAreaView;
  std::shared_ptr<zentrel::ZVVisualizerEmergency> visualizerEmergency;
  std::shared_ptr<zentrel::ZVVisualizerKITT> visualizerKITT;
  zentrel::DockTint tint;
};

TEST(DockTint, SolidColoursAreTranslucentAndReplaceEachOther) {
  AppWorld world;
  DockArea area("bottom");
  area.apply("Red");
  // Each solid colour is the system colour at alpha 0.7, and a later one replaces the earlier.
  EXPECT_EQ(area.background(), Color::systemRedColor().colorWithAlphaComponent(0.7));
  area.apply("Teal");
  EXPECT_EQ(area.background(), Color::systemTealColor().colorWithAlphaComponent(0.7));
  area.apply("Magenta");
  EXPECT_EQ(area.background(), Color::magentaColor().colorWithAlphaComponent(0.7));
  EXPECT_FALSE(area.carries(area.tint.dockTintHueGradientLayer));
}

TEST(DockTint, OffClearsEverything) {
  AppWorld world;
  DockArea area("bottom");
  area.apply("Red");
  area.apply("Emergency");
  // Switching off from Emergency clears the background, hides both effects and stops the stripe
  // timer.
  area.apply("Emergency", false);
  EXPECT_EQ(area.background(), Color::clearColor());
  EXPECT_TRUE(area.visualizerEmergency->isHidden());
  EXPECT_TRUE(area.visualizerKITT->isHidden());
  EXPECT_FALSE(area.tint.visualizerEmergencyTimer->isValid());
}

TEST(DockTint, UnknownValuesLeaveOnlyTheReset) {
  AppWorld world;
  DockArea area("bottom");
  area.apply("Red");
  area.apply("Cyan Gradient");
  // Names are matched exactly, so lowercase "red", the empty string and "Emergency!" are all
  // unknown.
  for (const char* value : {"Gray", "Gray Gradient", "red", "", "Emergency!"}) {
    SCOPED_TRACE(value);
    area.apply(value);
    EXPECT_FALSE(area.carries(area.tint.dockTintHueGradientLayer));
    EXPECT_EQ(area.background(), Color::clearColor()) << "the gradient cleared it; nothing set it since";
  }
  area.apply("Red");
  // After a solid colour an unknown value changes nothing, so the red stays.
  area.apply("no such tint");
  EXPECT_EQ(area.background(), Color::systemRedColor().colorWithAlphaComponent(0.7)) << "a solid colour stays";
}

TEST(DockTint, MissingOutletDoesNothing) {
  AppWorld world;
  DockArea area("bottom");
  area.apply("Red");
  kit::UserDefaults::standard().setString("Emergency", "dockTintColor");
  // An empty KITT pointer makes the update do nothing: no timer is created and the red background
  // is kept.
  area.tint.updateDockTint(area.dockAreaView, area.visualizerEmergency, std::weak_ptr<zentrel::ZVVisualizerKITT>());
  EXPECT_EQ(area.tint.visualizerEmergencyTimer, nullptr);
  EXPECT_EQ(area.background(), Color::systemRedColor().colorWithAlphaComponent(0.7));
}

TEST(DockTint, FixedGradientsStartAtTheScreenEdge) {
  const struct {
    const char* name;
    const char* edge;
    kit::Size size;
    kit::Point start;
    kit::Point end;
  } cases[] = {
      {"bottom: along the bottom edge, fading upward", "bottom", {1512, 74}, {0.5, 0.0}, {0.5, 1.0}},
      {"left: rightward from the left edge", "left", {80, 957}, {0.0, 0.5}, {1.0, 0.5}},
      {"right: leftward from the right edge", "right", {80, 957}, {1.0, 0.5}, {0.0, 0.5}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    DockArea area(row.edge, row.size);
    // A solid colour first shows that switching to a gradient clears the background.
    area.apply("Red");
    area.apply("Blue Gradient");

    const auto& gradient = area.tint.dockTintHueGradientLayer;
    EXPECT_TRUE(area.carries(gradient));
    EXPECT_EQ(area.background(), Color::clearColor());
    // The gradient runs from the chosen colour at the screen edge to clear, at z −1 so that it
    // sits behind the area's content.
    EXPECT_EQ(gradient->colors(), (std::vector<Color>{Color::systemBlueColor(), Color::clearColor()}));
    EXPECT_EQ(gradient->startPoint(), row.start);
    EXPECT_EQ(gradient->endPoint(), row.end);
    EXPECT_EQ(gradient->zPosition(), -1.0);
    EXPECT_EQ(gradient->frame().size, row.size);
  }
}

TEST(DockTint, CyclingColourPassesRedBlueGreenRedAtEachPace) {
  const struct {
    const char* value;
    double period;
  } cases[] = {
      {"Cycle Color", 2.0},
      {"Cycle Color Medium Pace", 30.0},
      {"Cycle Color Slow Your Roll", 180.0},
  };
  const Color red = Color::systemRedColor();
  const Color blue = Color::systemBlueColor();
  const Color green = Color::systemGreenColor();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value);
    AppWorld world;
    DockArea area("bottom");
    area.apply(row.value);
    const auto& layer = area.tint.dockTintHueAnimationLayer;
    EXPECT_TRUE(area.carries(layer));
    EXPECT_EQ(layer->zPosition(), -1.0);
    EXPECT_EQ(layer->frame().size, (kit::Size{1512, 74}));
    EXPECT_EQ(area.background(), Color::clearColor());

    // A quarter of a pass is three quarters of the way from red to blue.
    world.time.runFor(row.period / 4);
    const Color quarter = layer->presentationLayer()->backgroundColor();
    expectColor(quarter, Color{0.25 * red.red + 0.75 * blue.red, 0.25 * red.green + 0.75 * blue.green,
                               0.25 * red.blue + 0.75 * blue.blue, 1.0});
    // Period/4 + period/12 = period/3 is blue, adding period/3 reaches green, and adding 100
    // passes and another third completes a whole pass, back to red.
    world.time.runFor(row.period / 12);
    expectColor(layer->presentationLayer()->backgroundColor(), blue);
    world.time.runFor(row.period / 3);
    expectColor(layer->presentationLayer()->backgroundColor(), green);
    // Many passes later it is still cycling.
    world.time.runFor(row.period * 100 + row.period / 3);
    expectColor(layer->presentationLayer()->backgroundColor(), red);
  }
}

TEST(DockTint, CyclingGradientFollowsTheEdgeAndThePace) {
  const struct {
    const char* value;
    const char* edge;
    double period;
    kit::Point start;
  } cases[] = {
      {"Cycle Color Gradient", "bottom", 2.0, {0.5, 0.0}},
      {"Cycle Color Gradient Medium Pace", "left", 30.0, {0.0, 0.5}},
      {"Cycle Color Gradient Slow Your Roll", "right", 180.0, {1.0, 0.5}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value);
    AppWorld world;
    DockArea area(row.edge, {80, 957});
    area.apply(row.value);
    EXPECT_TRUE(area.carries(area.tint.dockTintHueGradientLayer));
    // The cycling gradient animates the gradient layer's colours and does not use the solid
    // animation layer.
    EXPECT_FALSE(area.carries(area.tint.dockTintHueAnimationLayer));
    EXPECT_EQ(area.tint.dockTintHueGradientLayer->startPoint(), row.start);
    ASSERT_NE(area.tint.dockTintHueGradientAnimation, nullptr);
    EXPECT_EQ(area.tint.dockTintHueGradientAnimation->duration(), row.period);

    // At a third of the pass the first colour is blue and at two thirds green, while the second
    // stays clear.
    const auto third = area.gradientAt(row.period / 3);
    ASSERT_EQ(third->colors().size(), 2u);
    expectColor(third->colors()[0], Color::systemBlueColor());
    expectColor(third->colors()[1], Color::clearColor());
    expectColor(area.gradientAt(row.period * 2 / 3)->colors()[0], Color::systemGreenColor());
  }
}

TEST(DockTint, SwitchingAwayStopsTheCycle) {
  AppWorld world;
  DockArea area("bottom");
  area.apply("Cycle Color");
  area.apply("Green");
  // Leaving the cycle removes its animations from the layer.
  EXPECT_TRUE(area.tint.dockTintHueAnimationLayer->animationKeys().empty());
  EXPECT_EQ(area.background(), Color::systemGreenColor().colorWithAlphaComponent(0.7));
  area.apply("Cycle Color Gradient");
  area.apply("Orange");
  EXPECT_FALSE(area.carries(area.tint.dockTintHueGradientLayer));

  area.apply("Cycle Color Gradient");
  area.apply("Purple Gradient");
  // A fixed gradient set after a cycling one keeps its purple after half a second, so the cycle
  // animation is gone.
  world.time.runFor(0.5);
  EXPECT_EQ(area.gradientAt(0)->colors().front(), Color::systemPurpleColor()) << "the fixed gradient does not cycle";
}

TEST(DockTint, EmergencyStripesSwapEveryHalfSecondUntilTheTintChanges) {
  AppWorld world;
  DockArea area("bottom");
  area.apply("Emergency");
  EXPECT_FALSE(area.visualizerEmergency->isHidden());
  ASSERT_NE(area.visualizerEmergency->layer(), nullptr) << "layer-backed inside the layer-backed Dock area";
  // The first draw as the stripes appear has 6 fills and begins with red.
  const auto shown = area.stripesFrame();
  ASSERT_EQ(shown.size(), 6u) << "the first draw as the stripes appear";
  expectColor(shown[0].color, hue(1.0));
  // An immediate second frame draws nothing, because the view did not ask for display.
  EXPECT_TRUE(area.stripesFrame().empty()) << "frames in between show the same drawing";

  const Color red = hue(1.0);
  const Color blue = hue(2.0 / 3.0);
  for (int tick = 0; tick < 4; ++tick) {
    SCOPED_TRACE(tick);
    world.time.runFor(0.5);
    const auto drawn = area.stripesFrame();
    ASSERT_EQ(drawn.size(), 6u);
    // Red, blue, red … from the left at the first draw, then swapped at each tick.
    const bool firstRed = tick % 2 == 1;
    expectColor(drawn[0].color, firstRed ? red : blue);
    expectColor(drawn[1].color, firstRed ? blue : red);
    expectColor(drawn[5].color, firstRed ? blue : red);
  }

  area.apply("Green");
  EXPECT_TRUE(area.visualizerEmergency->isHidden());
  // A new tint hides the stripes and stops their timer, so a second of clock time brings no
  // redraw.
  EXPECT_FALSE(area.tint.visualizerEmergencyTimer->isValid());
  world.time.runFor(1.0);
  EXPECT_TRUE(area.stripesFrame().empty());
  EXPECT_EQ(area.background(), Color::systemGreenColor().colorWithAlphaComponent(0.7));
}

TEST(DockTint, KITTSweepStartsAtTheFirstDrawOverTheEarlierRed) {
  AppWorld world;
  DockArea area("bottom");
  area.apply("Red");
  area.apply("KITT");
  world.time.runPending();
  EXPECT_FALSE(area.visualizerKITT->isHidden());
  // Showing the KITT view adds no sweep; the "linearMovement" animation starts only at its first
  // host draw.
  EXPECT_EQ(area.visualizerKITT->animationLayer->animationForKey("linearMovement"), nullptr);
  DockArea::hostFrame(*area.visualizerKITT);
  EXPECT_NE(area.visualizerKITT->animationLayer->animationForKey("linearMovement"), nullptr);
  expectColor(area.visualizerKITT->layer()->backgroundColor(), hue(1.0, 0.25));
  // The KITT layer has its own translucent background, drawn over the area's earlier red, which
  // stays set.
  EXPECT_EQ(area.background(), Color::systemRedColor().colorWithAlphaComponent(0.7));

  area.apply("Teal");
  EXPECT_TRUE(area.visualizerKITT->isHidden());
}

}  // namespace
