/*
 * Tests layer-backed views. setWantsLayer gives a view a layer whose delegate is that view, and
 * displaying the layer makes a recording context current, calls viewWillDraw and drawRect, and
 * keeps the recording as the layer's contents. The tests also cover layers given to subviews, a
 * layer that outlives its view, and replaying a recording into another context.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/appkit/View.h"
#include "kit/quartz/Layer.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace {

using kit::RecordingGraphicsContext;

// Counts its draws and fills its bounds.
class CountingView final : public kit::View {
 public:
  using View::View;
  void viewWillDraw() override { ++willDraws; }
  void drawRect(kit::Rect) override {
    ++draws;
    // This relies on display having made a recording context current; the fill of the bounds
    // becomes the recorded operation.
    auto* context = kit::GraphicsContext::current();
    context->setFillColor(kit::Color::systemOrangeColor());
    context->fillRect(bounds());
  }
  int willDraws = 0;
  int draws = 0;
};

TEST(LayerContents, ViewDrawsIntoItsLayerOnlyWhenAsked) {
  CountingView view(kit::makeRect(0, 0, 40, 10));
  view.setWantsLayer(true);
  const auto layer = view.layer();
  EXPECT_TRUE(view.needsDisplay()) << "a new layer needs a first drawing";
  EXPECT_EQ(layer->delegate(), &view);

  layer->setNeedsDisplay();
  // Two calls draw only once, because the first one clears the need to display.
  layer->displayIfNeeded();
  layer->displayIfNeeded();
  EXPECT_EQ(view.draws, 1);
  EXPECT_EQ(view.willDraws, 1);
  ASSERT_NE(layer->contents(), nullptr);
  ASSERT_EQ(layer->contents()->operations().size(), 1u);
  EXPECT_EQ(layer->contents()->operations()[0].rect, kit::makeRect(0, 0, 40, 10));
  EXPECT_EQ(kit::GraphicsContext::current(), nullptr);
}

TEST(LayerContents, SubviewsOfALayerBackedViewGetLayers) {
  auto parent = std::make_shared<kit::View>(kit::makeRect(0, 0, 100, 100));
  auto early = std::make_shared<kit::View>(kit::makeRect(0, 0, 10, 10));
  auto nested = std::make_shared<kit::View>(kit::makeRect(0, 0, 5, 5));
  early->addSubview(nested);
  parent->addSubview(early);
  EXPECT_EQ(early->layer(), nullptr);

  // Existing subviews, nested ones included, get layers, and so does a subview added afterwards.
  parent->setWantsLayer(true);
  EXPECT_NE(early->layer(), nullptr);
  EXPECT_NE(nested->layer(), nullptr);
  auto late = std::make_shared<kit::View>(kit::makeRect(0, 0, 10, 10));
  parent->addSubview(late);
  EXPECT_NE(late->layer(), nullptr);
}

TEST(LayerContents, LayerOutlivingItsViewForgetsIt) {
  std::shared_ptr<kit::Layer> layer;
  {
    CountingView view(kit::makeRect(0, 0, 40, 10));
    view.setWantsLayer(true);
    layer = view.layer();
  }
  // Destroying the view clears the delegate, so displaying produces no contents.
  EXPECT_EQ(layer->delegate(), nullptr);
  layer->setNeedsDisplay();
  layer->displayIfNeeded();
  EXPECT_EQ(layer->contents(), nullptr);
}

TEST(RecordingGraphicsContext, ReplayDrawsTheSameOperations) {
  RecordingGraphicsContext original;
  original.setFillColor(kit::Color::systemPinkColor());
  original.fillRect(kit::makeRect(10, 0, -5, 4));
  kit::Path outline;
  outline.moveTo({0, 0});
  outline.addQuadCurveTo({4, 4}, {2, 0});
  outline.closeSubpath();
  original.setStrokeColor(kit::Color::whiteColor());
  original.setLineWidth(2.5);
  original.strokePath(outline);
  original.setFillColor(kit::Color::blackColor());
  original.drawText("0:42", {1, 2}, 9);

  RecordingGraphicsContext copy;
  copy.setFillColor(kit::Color::clearColor());
  // Replay reproduces each operation with its recorded colour, so the copy's own fill colour does
  // not matter. The negative width was already normalised to (5, 0, 5, 4), and the colour and
  // line-width setters add no operations.
  original.replay(copy);
  ASSERT_EQ(copy.operations().size(), 3u);
  EXPECT_EQ(copy.operations()[0].rect, kit::makeRect(5, 0, 5, 4));
  EXPECT_EQ(copy.operations()[0].color, kit::Color::systemPinkColor());
  EXPECT_EQ(copy.operations()[1].path, outline);
  EXPECT_EQ(copy.operations()[1].lineWidth, 2.5);
  EXPECT_EQ(copy.operations()[1].color, kit::Color::whiteColor());
  EXPECT_EQ(copy.operations()[2].text, "0:42");
  EXPECT_EQ(copy.operations()[2].color, kit::Color::blackColor());
}

}  // namespace
