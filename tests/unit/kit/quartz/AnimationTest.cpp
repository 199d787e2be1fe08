/*
 * Tests explicit layer animations against a virtual clock: each test adds a BasicAnimation or
 * KeyframeAnimation to a Layer under a key, advances testsupport::VirtualTime with runFor, and
 * reads the presentation layer, which blends running animations over model values that they never
 * change. Adding under a key already in use replaces the animation, finished finite animations
 * drop off, and isAnimating covers the whole subtree. runFor steps accumulate.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/KeyframeAnimation.h"
#include "kit/quartz/Layer.h"
#include "support/VirtualTime.h"

namespace {

using kit::Animation;
using kit::BasicAnimation;
using kit::KeyframeAnimation;
using kit::Layer;

double presentedOpacity(const Layer& layer) { return layer.presentationLayer()->opacity(); }

// Ramps opacity from 0 to 1; tests change the returned copy before adding it.
BasicAnimation opacityRamp(double duration) {
  BasicAnimation animation("opacity");
  animation.setFromValue(0.0);
  animation.setToValue(1.0);
  animation.setDuration(duration);
  return animation;
}

TEST(KeyframeAnimation, DefaultKeyTimesAreEvenlySpaced) {
  testsupport::VirtualTime time;
  Layer layer;
  KeyframeAnimation animation("opacity");
  animation.setValues({0.0, 1.0, 0.5});
  animation.setDuration(2.0);
  layer.addAnimation(animation, "fade");

  static const struct {
    const char* name;
    double after;
    double opacity;
  } cases[] = {
      {"start", 0.0, 0.0},
      {"half-way to the second value", 0.5, 0.5},
      {"second value at the middle of the pass", 0.5, 1.0},
      {"half-way to the last value", 0.5, 0.75},
  };
  // The rows sample 0, 0.5, 1.0 and 1.5 s. With three values and no key times, the values sit at
  // 0, 1 and 2 s, so 1.5 s is half-way from 1 to 0.5.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    time.runFor(row.after);
    EXPECT_DOUBLE_EQ(presentedOpacity(layer), row.opacity);
  }
}

TEST(KeyframeAnimation, ExplicitKeyTimesPlaceTheValues) {
  testsupport::VirtualTime time;
  Layer layer;
  KeyframeAnimation animation("opacity");
  animation.setValues({0.0, 1.0, 0.0});
  animation.setKeyTimes({0.0, 0.8, 1.0});
  animation.setDuration(1.0);
  layer.addAnimation(animation, "fade");

  // The clock counts seconds since 1970, so times carry about 1e-7 s of rounding.
  time.runFor(0.4);
  // At 0.4 s the value is half-way from 0 to 1, over the span from 0 to 0.8 s. At 0.9 s it is
  // half-way from 1 back to 0, over the span from 0.8 to 1.0 s.
  EXPECT_NEAR(presentedOpacity(layer), 0.5, 1e-6);
  time.runFor(0.5);
  EXPECT_NEAR(presentedOpacity(layer), 0.5, 1e-6);
}

TEST(KeyframeAnimation, BlendsColourListsElementByElement) {
  testsupport::VirtualTime time;
  auto layer = std::make_shared<Layer>();
  KeyframeAnimation animation("backgroundColor");
  animation.setValues({kit::Color{1, 0, 0, 1}, kit::Color{0, 0, 1, 1}});
  animation.setDuration(1.0);
  layer->addAnimation(animation, "hue");

  time.runFor(0.25);
  // A quarter of the way from red to blue gives red 0.75 and blue 0.25.
  EXPECT_EQ(layer->presentationLayer()->backgroundColor(), (kit::Color{0.75, 0, 0.25, 1}));
  EXPECT_EQ(layer->backgroundColor(), kit::Color::clearColor()) << "the model value stays what the code set";
}

TEST(Animation, FiniteRepeatsEndAndTheModelValueReturns) {
  testsupport::VirtualTime time;
  Layer layer;
  layer.setOpacity(0.3);
  auto animation = opacityRamp(1.0);
  animation.setRepeatCount(2);
  layer.addAnimation(animation, "fade");

  // There are two one-second passes: 1.25 s is 0.25 s into the second, and by 2.25 s both are
  // over, so the model's 0.3 shows.
  time.runFor(1.25);
  EXPECT_DOUBLE_EQ(presentedOpacity(layer), 0.25) << "a quarter into the second pass";
  time.runFor(1.0);
  EXPECT_DOUBLE_EQ(presentedOpacity(layer), 0.3);
  EXPECT_EQ(layer.animationForKey("fade"), nullptr);
  EXPECT_FALSE(layer.isAnimating(time.now()));
}

TEST(Animation, AutoreversesRunsBackAfterEachPass) {
  testsupport::VirtualTime time;
  Layer layer;
  auto animation = opacityRamp(0.75);
  animation.setAutoreverses(true);
  animation.setRepeatCount(2);
  layer.addAnimation(animation, "sweep");

  static const struct {
    const char* name;
    double at;
    double opacity;
  } cases[] = {
      {"forward", 0.375, 0.5},
      {"turning point", 0.75, 1.0},
      {"backward", 1.125, 0.5},
      {"second pass forward", 1.5 + 0.1875, 0.25},
      {"second pass backward", 2.25 + 0.1875, 0.75},
  };
  // presentationLayer(time) samples a chosen time without moving the clock. Each pass is 0.75 s
  // forward and 0.75 s back, so two passes span 3 s; 2.4375 s is 0.1875 s into the second return,
  // giving 1 - 0.25.
  const double start = time.now();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(layer.presentationLayer(start + row.at)->opacity(), row.opacity, 1e-9);
  }
  EXPECT_DOUBLE_EQ(layer.presentationLayer(start + 3.0)->opacity(), 1.0) << "finished: the model value";
}

TEST(Animation, InfiniteAndHugeRepeatCountsNeverEnd) {
  testsupport::VirtualTime time;
  Layer layer;
  auto forever = opacityRamp(2.0);
  forever.setRepeatCount(Animation::repeatForever);
  layer.addAnimation(forever, "forever");
  auto huge = opacityRamp(0.75);
  huge.setKeyPath("cornerRadius");
  huge.setRepeatCount(3.4028235e38f);
  huge.setAutoreverses(true);
  layer.addAnimation(huge, "huge");

  // A year is a whole number of 2 s passes, so forever is 0.5 s into a pass and shows 0.25. The
  // wider tolerance covers rounding of large clock times.
  time.runFor(86400.0 * 365 + 0.5);
  EXPECT_NE(layer.animationForKey("forever"), nullptr);
  EXPECT_NE(layer.animationForKey("huge"), nullptr);
  EXPECT_TRUE(layer.isAnimating(time.now()));
  EXPECT_NEAR(presentedOpacity(layer), 0.25, 1e-6);
}

TEST(Animation, KeysReplaceAndRemove) {
  testsupport::VirtualTime time;
  Layer layer;
  layer.addAnimation(opacityRamp(10.0), "fade");
  auto second = opacityRamp(10.0);
  second.setFromValue(1.0);
  second.setToValue(0.0);
  // This replaces the first fade instead of adding a second entry.
  layer.addAnimation(second, "fade");
  layer.addAnimation(opacityRamp(10.0), "other");

  EXPECT_EQ(layer.animationKeys(), (std::vector<std::string>{"fade", "other"}));
  time.runFor(5.0);
  layer.removeAnimationForKey("other");
  // The remaining fade runs from 1 to 0 over 10 s, so at 5 s it shows 0.5; with no animations
  // left, the model's 1.0 shows.
  EXPECT_DOUBLE_EQ(presentedOpacity(layer), 0.5);
  EXPECT_EQ(layer.animationKeys(), (std::vector<std::string>{"fade"}));
  layer.removeAllAnimations();
  EXPECT_TRUE(layer.animationKeys().empty());
  EXPECT_DOUBLE_EQ(presentedOpacity(layer), 1.0);
}

TEST(Animation, LayerKeepsItsOwnCopy) {
  testsupport::VirtualTime time;
  Layer layer;
  auto animation = opacityRamp(1.0);
  layer.addAnimation(animation, "fade");
  // This change comes too late to matter: the layer still ramps to 1, as added.
  animation.setToValue(0.0);
  time.runFor(0.5);
  EXPECT_DOUBLE_EQ(presentedOpacity(layer), 0.5);
}

TEST(Animation, FutureBeginTimeShowsTheModelValueUntilThen) {
  testsupport::VirtualTime time;
  Layer layer;
  auto animation = opacityRamp(1.0);
  animation.setBeginTime(time.now() + 2.0);
  layer.addAnimation(animation, "later");

  // Until the begin time the model's 1.0 shows; at 2.5 s the ramp is 0.5 s in.
  time.runFor(1.0);
  EXPECT_DOUBLE_EQ(presentedOpacity(layer), 1.0);
  EXPECT_TRUE(layer.isAnimating(time.now())) << "the host keeps drawing until it has run";
  time.runFor(1.5);
  EXPECT_DOUBLE_EQ(presentedOpacity(layer), 0.5);
}

TEST(Animation, ComponentKeyPathsAnimateOnePartOfAValue) {
  testsupport::VirtualTime time;
  Layer layer;
  layer.setPosition({10, 20});
  layer.setBounds(kit::makeRect(0, 0, 100, 8));
  BasicAnimation x("position.x");
  x.setFromValue(0.0);
  x.setToValue(40.0);
  x.setDuration(1.0);
  layer.addAnimation(x, "position.x");
  BasicAnimation width("bounds.size.width");
  width.setToValue(300.0);
  width.setDuration(1.0);
  layer.addAnimation(width, "bounds.size.width");

  // x runs from 0 to 40, giving 20, while y keeps the model's 20. width has no from-value, so it
  // runs from the model's 100 to 300 and shows 200 half-way.
  time.runFor(0.5);
  const auto presented = layer.presentationLayer();
  EXPECT_EQ(presented->position(), (kit::Point{20, 20}));
  EXPECT_EQ(presented->bounds(), kit::makeRect(0, 0, 200, 8)) << "a missing from-value starts at the model value";
}

TEST(Animation, AnimatingOnlyWhileSomethingBelowRuns) {
  testsupport::VirtualTime time;
  auto root = std::make_shared<Layer>();
  auto child = std::make_shared<Layer>();
  root->addSublayer(child);
  EXPECT_FALSE(root->isAnimating(time.now()));
  child->addAnimation(opacityRamp(1.0), "fade");
  EXPECT_TRUE(root->isAnimating(time.now()));
  time.runFor(1.0);
  // At exactly 1 s the child's ramp has ended.
  EXPECT_FALSE(root->isAnimating(time.now()));
}

}  // namespace
