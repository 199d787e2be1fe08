#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/appkit/View.h"
#include "kit/appkit/Window.h"
#include "kit/quartz/GraphicsContext.h"
#include "kit/quartz/RecordingGraphicsContext.h"

namespace {

// What the host was asked to paint again.
struct Requests {
  std::vector<kit::Rect> rects;
};

class RecordingBackend final : public kit::WindowBackend {
 public:
  explicit RecordingBackend(Requests& requests) : requests(requests) {}
  void windowChanged(kit::WindowChange) override {}
  void contentNeedsDisplay(kit::Rect rect, bool) override { requests.rects.push_back(rect); }
  void controlChanged(kit::View&) override {}

 private:
  Requests& requests;
};

// Fills one rectangle of its own coordinates, and counts its drawings.
class BlockView final : public kit::View {
 public:
  using kit::View::View;
  void drawRect(kit::Rect) override {
    ++drawings;
    if (auto* context = kit::GraphicsContext::current()) context->fillRect(block);
  }
  kit::Rect block{};
  int drawings = 0;
};

// A window 200 × 100 whose content holds a view at (50, 20), 100 × 60.
class ViewDisplayTest : public ::testing::Test {
 protected:
  ViewDisplayTest() {
    kit::Window::setBackendFactory(
        [this](kit::Window&) { return std::make_unique<RecordingBackend>(requests); });
    window = std::make_unique<kit::Window>(kit::makeRect(0, 0, 200, 100));
    kit::Window::setBackendFactory(nullptr);
    auto content = std::make_shared<kit::View>();
    view = std::make_shared<BlockView>(kit::makeRect(50, 20, 100, 60));
    content->addSubview(view);
    window->setContentView(content);
    requests.rects.clear();
  }

  Requests requests;
  std::unique_ptr<kit::Window> window;
  std::shared_ptr<BlockView> view;
};

// A display draws at once and asks for the part that changed: where the last drawing and the new
// one drew, in the window's coordinates, rather than the whole view.
TEST_F(ViewDisplayTest, DisplayDrawsAtOnceAndAsksForWhatChanged) {
  view->block = kit::makeRect(10, 0, 4, 2);
  view->display();
  EXPECT_EQ(view->drawings, 1);
  EXPECT_FALSE(view->needsDisplay());
  ASSERT_EQ(requests.rects.size(), 1u);
  EXPECT_EQ(requests.rects[0], kit::makeRect(60, 20, 4, 2));

  view->block = kit::makeRect(30, 0, 4, 8);
  view->display();
  ASSERT_EQ(requests.rects.size(), 2u);
  EXPECT_EQ(requests.rects[1], kit::makeRect(60, 20, 24, 8)) << "the old block and the new one";
  ASSERT_NE(view->drawing(), nullptr);
  EXPECT_EQ(view->drawing()->operations().size(), 1u);
}

// A rectangle of negative size counts from its far corner.
TEST_F(ViewDisplayTest, ARectangleDrawnLeftwardsCountsWhereItLies) {
  view->block = kit::makeRect(100, 0, -10, 5);
  view->display();
  ASSERT_EQ(requests.rects.size(), 1u);
  EXPECT_EQ(requests.rects[0], kit::makeRect(140, 20, 10, 5));
}

// A hidden view draws when it is shown again; until then the window repaints nothing of it.
TEST_F(ViewDisplayTest, HiddenViewDrawsOnlyOnceShown) {
  view->setHidden(true);
  requests.rects.clear();
  view->display();
  EXPECT_EQ(view->drawings, 0);
  EXPECT_TRUE(view->needsDisplay());
  EXPECT_TRUE(requests.rects.empty());
  view->setHidden(false);
  ASSERT_EQ(requests.rects.size(), 1u);
  EXPECT_EQ(requests.rects[0], kit::makeRect(50, 20, 100, 60));
}

// The same drawing again changes no pixel: the window paints nothing.
TEST_F(ViewDisplayTest, TheSameDrawingAgainAsksForNothing) {
  view->block = kit::makeRect(10, 0, 4, 2);
  view->display();
  view->display();
  EXPECT_EQ(view->drawings, 2);
  EXPECT_EQ(requests.rects.size(), 1u);
}

// Changes other than a drawing (showing, hiding, a needed display) ask for the whole view and
// what its last drawing covered, which may reach past it.
TEST_F(ViewDisplayTest, OtherChangesAskForTheViewAndItsLastDrawing) {
  view->block = kit::makeRect(90, 50, 30, 30);
  view->display();
  requests.rects.clear();
  view->setNeedsDisplay(true);
  view->setHidden(true);
  ASSERT_EQ(requests.rects.size(), 2u);
  for (const auto& rect : requests.rects) EXPECT_EQ(rect, kit::makeRect(50, 20, 120, 80));
  EXPECT_EQ(view->drawings, 1) << "setNeedsDisplay leaves the drawing to the next paint";
}

}  // namespace
