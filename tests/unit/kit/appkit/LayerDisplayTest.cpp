#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/appkit/View.h"
#include "kit/appkit/Window.h"
#include "kit/quartz/BasicAnimation.h"
#include "kit/quartz/GraphicsContext.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/ShapeLayer.h"
#include "kit/quartz/Transaction.h"
#include "support/VirtualTime.h"

namespace {

class RecordingBackend final : public kit::WindowBackend {
 public:
  explicit RecordingBackend(std::vector<kit::Rect>& requests) : requests(requests) {}
  void windowChanged(kit::WindowChange) override {}
  void contentNeedsDisplay(kit::Rect rect, bool) override { requests.push_back(rect); }
  void controlChanged(kit::View&) override {}

 private:
  std::vector<kit::Rect>& requests;
};

// Fills one rectangle of its own coordinates.
class BlockView final : public kit::View {
 public:
  using kit::View::View;
  void drawRect(kit::Rect) override {
    if (auto* context = kit::GraphicsContext::current()) context->fillRect(block);
  }
  kit::Rect block{};
};

// A window 200 × 100 whose content holds a layer-backed view at (50, 20), 100 × 60, with a bar
// layer at (10, 10), 20 × 5, and a knob drawn as a circle of 8 left of its position.
class LayerDisplayTest : public ::testing::Test {
 protected:
  LayerDisplayTest() {
    kit::Window::setBackendFactory([this](kit::Window&) { return std::make_unique<RecordingBackend>(requests); });
    window = std::make_unique<kit::Window>(kit::makeRect(0, 0, 200, 100));
    kit::Window::setBackendFactory(nullptr);
    auto content = std::make_shared<kit::View>();
    view = std::make_shared<BlockView>(kit::makeRect(50, 20, 100, 60));
    content->addSubview(view);
    view->setWantsLayer(true);
    window->setContentView(content);
    bar->setAnchorPoint({0, 0});
    bar->setFrame(kit::makeRect(10, 10, 20, 5));
    view->layer()->addSublayer(bar);
    kit::Path circle;
    circle.addEllipseInRect(kit::makeRect(-8, 0, 8, 8));
    knob->setPath(circle);
    knob->setPosition({40, 30});
    view->layer()->addSublayer(knob);
    view->display();
    requests.clear();
  }

  // The bar's model takes `to` at once, and an animation grows it there from `from` over a second.
  void growBar(double from, double to) {
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    kit::Rect bounds = bar->bounds();
    bounds.size.width = to;
    bar->setBounds(bounds);
    kit::Transaction::commit();
    kit::BasicAnimation growth("bounds.size.width");
    growth.setFromValue(from);
    growth.setToValue(to);
    growth.setDuration(1.0);
    bar->addAnimation(growth, "bounds.size.width");
  }

  testsupport::VirtualTime time;
  std::vector<kit::Rect> requests;
  std::unique_ptr<kit::Window> window;
  std::shared_ptr<BlockView> view;
  std::shared_ptr<kit::Layer> bar = std::make_shared<kit::Layer>();
  std::shared_ptr<kit::ShapeLayer> knob = std::make_shared<kit::ShapeLayer>();
};

// A sublayer that grows asks its window for where it was and where it is now, not for the view,
// and not for any other window.
TEST_F(LayerDisplayTest, ASublayerChangeAsksForItsOldAndNewArea) {
  kit::Rect bounds = bar->bounds();
  bounds.size.width = 30;
  bar->setBounds(bounds);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], kit::makeRect(60, 30, 30, 5));

  requests.clear();
  knob->setPosition({60, 30});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], kit::makeRect(82, 50, 28, 8)) << "the circle reaches past the knob's empty bounds";
}

// Nothing changes on screen, so nothing is painted.
TEST_F(LayerDisplayTest, SettingWhatIsAlreadySetAsksForNothing) {
  bar->setFrame(kit::makeRect(10, 10, 20, 5));
  bar->setOpacity(1.0);
  knob->setPosition({40, 30});
  view->display();
  view->setNeedsDisplay(true);
  view->setNeedsDisplay(true);
  ASSERT_EQ(requests.size(), 1u) << "a view that needs display already asked";
  EXPECT_EQ(requests[0], kit::makeRect(50, 20, 100, 60));
}

// A layer-backed view draws at once, as one without a layer does, and asks only for where its
// old drawing and its new one reach.
TEST_F(LayerDisplayTest, ALayerBackedViewAsksOnlyForWhereItsDrawingChanged) {
  view->block = kit::makeRect(0, 0, 10, 4);
  view->display();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], kit::makeRect(50, 20, 10, 4));
  view->block = kit::makeRect(0, 0, 10, 6);
  view->display();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1], kit::makeRect(50, 20, 10, 6));
}

TEST_F(LayerDisplayTest, ChangesUnderAHiddenLayerAskForNothing) {
  auto holder = std::make_shared<kit::Layer>();
  holder->setFrame(kit::makeRect(0, 0, 50, 50));
  view->layer()->addSublayer(holder);
  holder->setHidden(true);
  requests.clear();
  auto inside = std::make_shared<kit::Layer>();
  holder->addSublayer(inside);
  inside->setFrame(kit::makeRect(1, 1, 5, 5));
  EXPECT_TRUE(requests.empty());
}

// While the knob glides, each frame paints where it is shown and where it ends, nothing else;
// once it has arrived nothing animates.
TEST_F(LayerDisplayTest, AnAnimationCoversWhereItShowsItsLayerAndWhereItEnds) {
  knob->setPosition({140, 30});
  kit::BasicAnimation glide("position.x");
  glide.setFromValue(40.0);
  glide.setToValue(140.0);
  glide.setDuration(1.0);
  knob->addAnimation(glide, "position.x");
  EXPECT_EQ(view->animatedAreaInWindow(time.now()), kit::makeRect(82, 50, 108, 8));
  time.runFor(0.5);
  EXPECT_EQ(view->animatedAreaInWindow(time.now()), kit::makeRect(132, 50, 58, 8));
  time.runFor(0.6);
  EXPECT_EQ(view->animatedAreaInWindow(time.now()), kit::Rect{});
}

// A bar that grows by three points over a second shows something new every sixth of a second,
// not at every display interval; its last frame comes as it ends, and then nothing animates.
TEST_F(LayerDisplayTest, ASlowAnimationIsPaintedWhenItShowsSomethingNew) {
  constexpr double frame = 1.0 / 60.0;
  EXPECT_FALSE(view->nextAnimationChange(time.now(), frame, 1.0).has_value());
  growBar(20, 23);

  const double start = time.now();
  const auto next = view->nextAnimationChange(start, frame, 1.0);
  ASSERT_TRUE(next.has_value());
  EXPECT_NEAR(*next - start, 1.0 / 6.0, frame + 1e-6);
  time.runFor(0.9);
  const auto last = view->nextAnimationChange(time.now(), frame, 1.0);
  ASSERT_TRUE(last.has_value());
  EXPECT_LE(*last - start, 1.0 + frame + 1e-6) << "the frame that shows where the bar ends";
  time.runFor(0.2);
  EXPECT_FALSE(view->nextAnimationChange(time.now(), frame, 1.0).has_value());
}

// A paused track's bar is given, every second, a growth from its width to the same width: nothing
// moves, so nothing is painted, neither when it is added nor when it ends. One that holds another
// width is painted when added and again when it ends and the model shows.
TEST_F(LayerDisplayTest, AnAnimationThatHoldsStillIsPaintedOnlyIfItShowsAnotherValue) {
  constexpr double frame = 1.0 / 60.0;
  static const struct {
    const char* name;
    double held;
    bool painted;
  } cases[] = {
      {"held at the model's width", 20.0, false},
      {"held at another width", 23.0, true},
      // Replacing the other width with the model's shows the model again at once.
      {"held at the model's width after another", 20.0, true},
      {"held at the model's width once more", 20.0, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    kit::BasicAnimation hold("bounds.size.width");
    hold.setFromValue(row.held);
    hold.setToValue(row.held);
    hold.setDuration(0.5);
    requests.clear();
    bar->addAnimation(hold, "bounds.size.width");
    EXPECT_EQ(!requests.empty(), row.painted);
    const double start = time.now();
    const auto next = view->nextAnimationChange(start, frame, 1.0);
    EXPECT_EQ(next.has_value(), row.held != 20.0) << "a frame as it ends";
    if (next) {
      EXPECT_NEAR(*next - start, 0.5, frame + 1e-6);
    }
    time.runFor(0.1);
  }
}

// A quick glide changes what is seen at every display interval.
TEST_F(LayerDisplayTest, AQuickAnimationIsPaintedAtTheDisplayRate) {
  kit::BasicAnimation glide("position.x");
  glide.setFromValue(40.0);
  glide.setToValue(140.0);
  glide.setDuration(0.5);
  knob->addAnimation(glide, "position.x");
  const auto next = view->nextAnimationChange(time.now(), 1.0 / 60.0, 1.0);
  ASSERT_TRUE(next.has_value());
  EXPECT_NEAR(*next - time.now(), 1.0 / 60.0, 1e-6);
}

// Between two frames a growing rounded bar shows other pixels only at its moving end, as far in
// as its corners reach, and a gliding knob where it was and where it is; once they have ended,
// where the last frame showed them against where their models put them.
TEST_F(LayerDisplayTest, AnimationsChangeOnlyWhereTheirLayersMoved) {
  kit::Transaction::begin();
  kit::Transaction::setDisableActions(true);
  bar->setCornerRadius(2);
  knob->setPosition({140, 30});
  kit::Transaction::commit();
  growBar(20, 120);
  kit::BasicAnimation glide("position.x");
  glide.setFromValue(40.0);
  glide.setToValue(140.0);
  glide.setDuration(1.0);
  knob->addAnimation(glide, "position.x");

  const struct {
    const char* name;
    double after;
    std::vector<kit::Rect> changed;
  } steps[] = {
      {"an eighth of the way", 0.125, {kit::makeRect(78, 30, 14.5, 5), kit::makeRect(82, 50, 20.5, 8)}},
      // A shape may show anything in its area; the bar has not moved.
      {"no time passed", 0.0, {kit::makeRect(94.5, 50, 8, 8)}},
      {"ended, the models shown", 1.0, {kit::makeRect(90.5, 30, 89.5, 5), kit::makeRect(94.5, 50, 95.5, 8)}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const auto shown = view->animatedLayerLooks(time.now());
    time.runFor(step.after);
    EXPECT_EQ(view->animationChangesInWindow(shown, time.now()), step.changed);
  }
  EXPECT_TRUE(view->animatedLayerLooks(time.now()).empty());
}

}  // namespace
