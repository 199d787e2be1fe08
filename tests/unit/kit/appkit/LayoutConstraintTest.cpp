/*
 * Tests constraint layout on View: constraints added to a superview place its subviews at once,
 * and those views are placed again when a constant or the superview's size changes. Constraints
 * resolve in dependency order, not the order they were added, and a spacing can solve for either
 * of its two items. Row builds the shared two-box layout. The tests read frames in the superview's
 * coordinates, with the superview's own leading and top at 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/appkit/LayoutConstraint.h"
#include "kit/appkit/View.h"

namespace {

using kit::LayoutAttribute;
using kit::LayoutConstraint;
using kit::View;

// Adds the view to the superview before returning it, so every constraint the callers add relates
// views under the same superview. A default frame is empty until constraints size it.
std::shared_ptr<View> subview(View& superview, kit::Rect frame = {}) {
  auto view = std::make_shared<View>(frame);
  superview.addSubview(view);
  return view;
}

// A row as a bar lays it out: a box pinned to its superview's leading edge and centred vertically,
// and a second box after it at a spacing that the program changes.
struct Row {
  std::shared_ptr<View> root = std::make_shared<View>(kit::makeRect(0, 0, 400, 72));
  std::shared_ptr<View> first = subview(*root);
  std::shared_ptr<View> second = subview(*root, kit::makeRect(0, 0, 30, 10));
  // Kept as a member, apart from the constraints added in the constructor, so tests can change its
  // constant after the layout has run.
  std::shared_ptr<LayoutConstraint> spacing =
      std::make_shared<LayoutConstraint>(second, LayoutAttribute::Leading, first, LayoutAttribute::Trailing, 36);

  Row() {
    root->addConstraint(std::make_shared<LayoutConstraint>(first, LayoutAttribute::Leading, root,
                                                           LayoutAttribute::Leading, 16));
    root->addConstraint(std::make_shared<LayoutConstraint>(first, LayoutAttribute::Width, 52));
    root->addConstraint(std::make_shared<LayoutConstraint>(first, LayoutAttribute::Height, 52));
    root->addConstraint(std::make_shared<LayoutConstraint>(first, LayoutAttribute::CenterY, root,
                                                           LayoutAttribute::CenterY, 0));
    root->addConstraint(spacing);
  }
};

TEST(LayoutConstraint, PlacesViewsFromTheSuperviewAndTheirSiblings) {
  Row row;
  // First box: x = 16 from the leading pin, and y = 72 / 2 - 52 / 2 = 10 from the centring. Second
  // box: x = 16 + 52 + 36 = 104.
  EXPECT_EQ(row.first->frame(), kit::makeRect(16, 10, 52, 52));
  // The second box's open axis and width keep what its frame had.
  EXPECT_EQ(row.second->frame(), kit::makeRect(104, 0, 30, 10));
}

TEST(LayoutConstraint, ANewConstantMovesTheViewsAtOnce) {
  Row row;
  // 16 + 52 + 12 = 80. The animator's setConstant below also takes effect before the next line,
  // with nothing to wait for.
  row.spacing->setConstant(12);
  EXPECT_EQ(row.second->frame().origin.x, 80);
  row.spacing->animator().setConstant(36);
  EXPECT_EQ(row.second->frame().origin.x, 104);
}

TEST(LayoutConstraint, TheSuperviewsNewSizeMovesWhatFollowsIt) {
  auto root = std::make_shared<View>(kit::makeRect(0, 0, 400, 72));
  auto box = subview(*root);
  root->addConstraint(
      std::make_shared<LayoutConstraint>(box, LayoutAttribute::Trailing, root, LayoutAttribute::Trailing, -16));
  root->addConstraint(std::make_shared<LayoutConstraint>(box, LayoutAttribute::Width, 100));
  root->addConstraint(std::make_shared<LayoutConstraint>(box, LayoutAttribute::Top, root, LayoutAttribute::Top, 0));
  root->addConstraint(
      std::make_shared<LayoutConstraint>(box, LayoutAttribute::Bottom, root, LayoutAttribute::Bottom, 0));
  // 400 - 16 - 100 = 284, and the top and bottom pins give height 72. After the resize, 1512 - 16
  // - 100 = 1396 and the height is 60.
  EXPECT_EQ(box->frame(), kit::makeRect(284, 0, 100, 72));
  root->setFrameSize({1512, 60});
  EXPECT_EQ(box->frame(), kit::makeRect(1396, 0, 100, 60));
}

TEST(LayoutConstraint, ResolvesInTheOrderOfWhatDependsOnWhat) {
  // Added before the box it hangs on is placed: the layout still places the box first.
  auto root = std::make_shared<View>(kit::makeRect(0, 0, 300, 50));
  auto middle = subview(*root);
  auto left = subview(*root);
  root->addConstraint(
      std::make_shared<LayoutConstraint>(left, LayoutAttribute::Trailing, middle, LayoutAttribute::Leading, -10));
  root->addConstraint(std::make_shared<LayoutConstraint>(left, LayoutAttribute::Width, 20));
  root->addConstraint(std::make_shared<LayoutConstraint>(middle, LayoutAttribute::Width, 40));
  root->addConstraint(
      std::make_shared<LayoutConstraint>(middle, LayoutAttribute::CenterX, root, LayoutAttribute::CenterX, 0));
  // Middle: 300 / 2 - 40 / 2 = 130. Left: trailing 130 - 10 = 120, so x = 120 - 20 = 100.
  EXPECT_EQ(middle->frame().origin.x, 130);
  EXPECT_EQ(left->frame().origin.x, 100);
}

TEST(LayoutConstraint, PlacesTheSecondItemFromAFirstItemPlacedElsewhere) {
  // The middle box is centred; the spacing "middle.leading = left.trailing + 12" then places the box
  // on its left, and a new spacing moves that box, not the middle.
  auto root = std::make_shared<View>(kit::makeRect(0, 0, 190, 50));
  auto left = subview(*root);
  auto middle = subview(*root);
  root->addConstraint(std::make_shared<LayoutConstraint>(left, LayoutAttribute::Width, 24));
  root->addConstraint(std::make_shared<LayoutConstraint>(middle, LayoutAttribute::Width, 30));
  root->addConstraint(
      std::make_shared<LayoutConstraint>(middle, LayoutAttribute::CenterX, root, LayoutAttribute::CenterX, 0));
  auto spacing =
      std::make_shared<LayoutConstraint>(middle, LayoutAttribute::Leading, left, LayoutAttribute::Trailing, 12);
  root->addConstraint(spacing);
  // Middle: 95 - 15 = 80. The spacing then solves for left: trailing 80 - 12 = 68, x = 44. With
  // constant 3: 80 - 3 - 24 = 53, and middle stays at 80.
  EXPECT_EQ(middle->frame().origin.x, 80);
  EXPECT_EQ(left->frame().origin.x, 44);
  spacing->setConstant(3);
  EXPECT_EQ(middle->frame().origin.x, 80);
  EXPECT_EQ(left->frame().origin.x, 53);
}

TEST(LayoutConstraint, KeepsNoViewAlive) {
  auto root = std::make_shared<View>(kit::makeRect(0, 0, 100, 100));
  std::weak_ptr<View> gone;
  {
    auto box = subview(*root);
    gone = box;
    root->addConstraint(std::make_shared<LayoutConstraint>(box, LayoutAttribute::Width, 20));
    box->removeFromSuperview();
  }
  // The width constraint still held by root does not keep the removed box alive. The resize then
  // lays out with a constraint whose view is gone, and it must run without failing.
  EXPECT_TRUE(gone.expired());
  root->setFrameSize({200, 100});
}

}  // namespace
