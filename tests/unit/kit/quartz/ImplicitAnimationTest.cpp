/*
 * Tests implicit animations and transactions. A property change on a layer that sits in a tree and
 * has no delegate changes the model at once and adds an animation under the property's name,
 * lasting 0.25 s by default, from what is shown to the new value. Transaction begin and commit
 * scope the duration and disableActions, and nested transactions inherit these settings and then
 * restore them. Further tests cover display requests to the delegate, frame geometry, sublayer
 * moves and z ordering, animations ending when a layer leaves its tree, and gradient defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/GradientLayer.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/LayerDelegate.h"
#include "kit/quartz/Transaction.h"
#include "support/VirtualTime.h"

namespace {

using kit::Layer;
using kit::Transaction;

// A delegate stands for a view that owns the layer; this one counts each displayLayer call.
class DrawingOwner final : public kit::LayerDelegate {
 public:
  void displayLayer(Layer&) override { ++draws; }
  int draws = 0;
};

// A standalone layer inside a tree, as the tint and effect layers are.
struct Tree {
  std::shared_ptr<Layer> root = std::make_shared<Layer>();
  std::shared_ptr<Layer> layer = std::make_shared<Layer>();
  Tree() { root->addSublayer(layer); }
};

TEST(ImplicitAnimation, StandaloneLayerAnimatesAChangeForAQuarterSecond) {
  testsupport::VirtualTime time;
  Tree tree;
  tree.layer->setOpacity(0.0);

  EXPECT_DOUBLE_EQ(tree.layer->opacity(), 0.0) << "the model changes at once";
  EXPECT_DOUBLE_EQ(tree.layer->presentationLayer()->opacity(), 1.0);
  // With the default 0.25 s duration, at 0.125 s the opacity is half-way from 1 to 0, and at 0.25
  // s the animation is done and removed.
  time.runFor(0.125);
  EXPECT_DOUBLE_EQ(tree.layer->presentationLayer()->opacity(), 0.5);
  time.runFor(0.125);
  EXPECT_DOUBLE_EQ(tree.layer->presentationLayer()->opacity(), 0.0);
  EXPECT_TRUE(tree.layer->animationKeys().empty());
}

TEST(ImplicitAnimation, ChangeDuringAnAnimationStartsFromWhatIsShown) {
  testsupport::VirtualTime time;
  Tree tree;
  tree.layer->setOpacity(0.0);
  time.runFor(0.125);
  // The new animation starts from the shown 0.5, not the old model value 0.0, and replaces the one
  // under the same key.
  tree.layer->setOpacity(1.0);
  EXPECT_DOUBLE_EQ(tree.layer->presentationLayer()->opacity(), 0.5);
  EXPECT_EQ(tree.layer->animationKeys(), (std::vector<std::string>{"opacity"}));
}

TEST(ImplicitAnimation, GradientColoursAnimateToo) {
  testsupport::VirtualTime time;
  auto root = std::make_shared<Layer>();
  auto gradient = std::make_shared<kit::GradientLayer>();
  gradient->setColors({kit::Color{1, 0, 0, 1}, kit::Color::clearColor()});
  root->addSublayer(gradient);
  // The first setColors ran before the layer joined a tree, so only this change animates; half-way
  // from red to blue gives 0.5 and 0.5.
  gradient->setColors({kit::Color{0, 0, 1, 1}, kit::Color::clearColor()});
  time.runFor(0.125);
  // The presentation copy keeps the GradientLayer type, so the cast must succeed.
  auto presented = std::dynamic_pointer_cast<const kit::GradientLayer>(gradient->presentationLayer());
  ASSERT_NE(presented, nullptr);
  EXPECT_EQ(presented->colors().front(), (kit::Color{0.5, 0, 0.5, 1}));
}

TEST(ImplicitAnimation, NoAnimationWhereNothingIsShownYetOrAViewOwnsTheLayer) {
  testsupport::VirtualTime time;
  auto detached = std::make_shared<Layer>();
  detached->setOpacity(0.0);
  EXPECT_TRUE(detached->animationKeys().empty()) << "a layer in no tree";

  Tree tree;
  DrawingOwner view;
  tree.layer->setDelegate(&view);
  tree.layer->setBackgroundColor(kit::Color::systemRedColor());
  EXPECT_TRUE(tree.layer->animationKeys().empty()) << "a view's backing layer";
  EXPECT_EQ(tree.layer->presentationLayer()->backgroundColor(), kit::Color::systemRedColor());
}

TEST(Transaction, DisabledActionsChangeAtOnceUntilCommit) {
  testsupport::VirtualTime time;
  Tree tree;
  Transaction::begin();
  Transaction::setDisableActions(true);
  tree.layer->setPosition({30, 40});
  Transaction::commit();
  EXPECT_TRUE(tree.layer->animationKeys().empty());
  EXPECT_EQ(tree.layer->presentationLayer()->position(), (kit::Point{30, 40}));

  tree.layer->setPosition({0, 0});
  EXPECT_EQ(tree.layer->animationKeys(), (std::vector<std::string>{"position"})) << "after commit actions run again";
}

TEST(Transaction, NestedTransactionsInheritAndRestore) {
  testsupport::VirtualTime time;
  Tree tree;
  Transaction::begin();
  Transaction::setAnimationDuration(1.0);
  Transaction::begin();
  // The inner transaction starts with the outer one's 1.0 s duration, and its disableActions ends
  // when it commits.
  EXPECT_DOUBLE_EQ(Transaction::animationDuration(), 1.0);
  Transaction::setDisableActions(true);
  Transaction::commit();
  EXPECT_FALSE(Transaction::disableActions());
  // This animates under the outer 1.0 s duration, so at 0.5 s the radius is half-way from 0 to 8.
  // After the outer commit, the default 0.25 s applies again.
  tree.layer->setCornerRadius(8.0);
  Transaction::commit();

  time.runFor(0.5);
  EXPECT_DOUBLE_EQ(tree.layer->presentationLayer()->cornerRadius(), 4.0);
  EXPECT_DOUBLE_EQ(Transaction::animationDuration(), 0.25);
}

TEST(Transaction, SettingOutsideBeginLastsForTheCurrentTurnOfTheRunLoop) {
  testsupport::VirtualTime time;
  Tree tree;
  Transaction::setDisableActions(true);
  tree.layer->setOpacity(0.5);
  EXPECT_TRUE(tree.layer->animationKeys().empty());
  // runPending ends the current turn of the run loop, which ends the implicit transaction and its
  // disableActions.
  time.runPending();
  EXPECT_FALSE(Transaction::disableActions());
}

TEST(Layer, DisplayAsksTheDelegateOnlyWhenMarked) {
  Layer layer;
  DrawingOwner view;
  layer.setDelegate(&view);
  layer.displayIfNeeded();
  EXPECT_EQ(view.draws, 0);
  layer.setNeedsDisplay();
  EXPECT_TRUE(layer.needsDisplay());
  // The second call finds the flag cleared and does not draw.
  layer.displayIfNeeded();
  layer.displayIfNeeded();
  EXPECT_EQ(view.draws, 1);
  EXPECT_FALSE(layer.needsDisplay());
}

TEST(Layer, FrameFollowsPositionAnchorPointAndTransform) {
  Layer layer;
  layer.setFrame(kit::makeRect(10, 20, 100, 40));
  // With the default anchor point at the centre, the position is the frame's centre: 10 + 50 and
  // 20 + 20.
  EXPECT_EQ(layer.position(), (kit::Point{60, 40}));
  EXPECT_EQ(layer.bounds(), kit::makeRect(0, 0, 100, 40));

  layer.setAnchorPoint({0, 0});
  EXPECT_EQ(layer.frame(), kit::makeRect(60, 40, 100, 40)) << "the position stays; the frame moves";

  layer.setAnchorPoint({0.5, 0.5});
  // A quarter turn about the centre (60, 40) swaps width and height, so the frame is 40 by 100
  // around that centre, with its origin at (40, -10).
  layer.setTransform(kit::Transform3D::makeRotation(std::numbers::pi / 2, 0, 0, 1));
  const kit::Rect turned = layer.frame();
  EXPECT_NEAR(turned.origin.x, 40, 1e-9);
  EXPECT_NEAR(turned.origin.y, -10, 1e-9);
  EXPECT_NEAR(turned.size.width, 40, 1e-9);
  EXPECT_NEAR(turned.size.height, 100, 1e-9);
}

TEST(Layer, SublayersMoveBetweenParentsAndDrawByZPosition) {
  auto first = std::make_shared<Layer>();
  auto second = std::make_shared<Layer>();
  auto a = std::make_shared<Layer>();
  auto b = std::make_shared<Layer>();
  first->addSublayer(a);
  first->addSublayer(b);
  // Adding the layer to another parent takes it out of its first one.
  second->addSublayer(a);
  EXPECT_EQ(first->sublayers(), (std::vector<std::shared_ptr<Layer>>{b}));
  EXPECT_EQ(a->superlayer(), second.get());

  auto behind = std::make_shared<Layer>();
  behind->setZPosition(-1.0);
  first->addSublayer(behind);
  // The z position of -1 draws behind b even though the layer was added later.
  EXPECT_EQ(first->sublayersInDrawingOrder(), (std::vector<std::shared_ptr<Layer>>{behind, b}));
  behind->removeFromSuperlayer();
  EXPECT_EQ(behind->superlayer(), nullptr);
  EXPECT_EQ(first->sublayers().size(), 1u);
}

TEST(Layer, LeavingTheTreeEndsItsAnimationsButMovingDoesNot) {
  testsupport::VirtualTime time;
  auto first = std::make_shared<Layer>();
  auto second = std::make_shared<Layer>();
  auto layer = std::make_shared<Layer>();
  auto below = std::make_shared<Layer>();
  layer->addSublayer(below);
  first->addSublayer(layer);
  kit::BasicAnimation fade("opacity");
  fade.setFromValue(0.0);
  fade.setDuration(10.0);
  layer->addAnimation(fade, "fade");
  below->addAnimation(fade, "fade");

  // Moving to another parent keeps the animations. removeFromSuperlayer ends those of the layer
  // and of its sublayers, after which the model's 1.0 shows.
  second->addSublayer(layer);
  EXPECT_NE(layer->animationForKey("fade"), nullptr);
  layer->removeFromSuperlayer();
  EXPECT_EQ(layer->animationForKey("fade"), nullptr);
  EXPECT_EQ(below->animationForKey("fade"), nullptr);
  EXPECT_DOUBLE_EQ(layer->presentationLayer()->opacity(), 1.0);
}

TEST(GradientLayer, DefaultsRunUpTheHeight) {
  kit::GradientLayer gradient;
  EXPECT_EQ(gradient.startPoint(), (kit::Point{0.5, 0.0}));
  EXPECT_EQ(gradient.endPoint(), (kit::Point{0.5, 1.0}));
  EXPECT_TRUE(gradient.colors().empty());
  EXPECT_TRUE(gradient.locations().empty());
}

}  // namespace
