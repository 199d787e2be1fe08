/*
 * Table tests of popoverFrame, which places a popover of a given size on the requested edge of an
 * anchor rectangle. It opens on the other side when there is no room, and it is shifted to stay
 * inside the screen's visible frame. Y grows upwards: MinY opens below the anchor, whose top is
 * then anchor.y. The constants model panels that take a strip from one side of a 1512 × 982
 * screen.
 */
#include <gtest/gtest.h>

#include "kit/appkit/Popover.h"

namespace {

using kit::makeRect;
using kit::RectEdge;

// A screen of 1512 x 982 and the frame its panels leave.
constexpr kit::Rect noPanel = makeRect(0, 0, 1512, 982);
// A bottom strip 48 high. topPanel30 leaves height 952, so its strip spans 952 to 982.
constexpr kit::Rect bottomPanel48 = makeRect(0, 48, 1512, 934);
constexpr kit::Rect topPanel30 = makeRect(0, 0, 1512, 952);
constexpr kit::Rect leftPanel48 = makeRect(48, 0, 1464, 982);
constexpr kit::Rect rightPanel48 = makeRect(0, 0, 1464, 982);

TEST(PopoverFrame, OpensOnTheSideWithRoomInsideTheVisibleFrame) {
  const kit::Size size{300, 420};
  // Traced rows. Anchor centre 700 gives x = 700 - 150 = 550 and y = 700 - 420 = 280. The top
  // panel row hangs from 952: 952 - 420 = 532. The left panel row's centred x, 21 - 150, is held
  // at 48. Its low variant has only 99 below, so it opens upward at 99 + 2 = 101.
  static const struct {
    const char* name;
    kit::Rect visibleFrame;
    kit::Rect anchor;
    RectEdge edge;
    kit::Rect expected;
  } cases[] = {
      {"below, centred, where it fits", noPanel, makeRect(690, 700, 20, 30), RectEdge::MinY,
       makeRect(550, 280, 300, 420)},
      {"above, where it fits", noPanel, makeRect(690, 100, 20, 30), RectEdge::MaxY, makeRect(550, 130, 300, 420)},
      // The item's rectangle lies in the strip: the popover hangs from the strip's edge.
      {"under an item in a top panel", topPanel30, makeRect(699, 965, 2, 2), RectEdge::MinY,
       makeRect(550, 532, 300, 420)},
      {"no room below a bottom panel: it stands on the strip", bottomPanel48, makeRect(699, 23, 2, 2),
       RectEdge::MinY, makeRect(550, 48, 300, 420)},
      {"beside a left panel, towards the desktop", leftPanel48, makeRect(20, 499, 2, 2), RectEdge::MinY,
       makeRect(48, 79, 300, 420)},
      {"beside a left panel, low down: above the item", leftPanel48, makeRect(20, 99, 2, 2), RectEdge::MinY,
       makeRect(48, 101, 300, 420)},
      {"beside a right panel, towards the desktop", rightPanel48, makeRect(1490, 499, 2, 2), RectEdge::MinY,
       makeRect(1164, 79, 300, 420)},
      {"bottom panel, right corner", bottomPanel48, makeRect(1508, 23, 2, 2), RectEdge::MinY,
       makeRect(1212, 48, 300, 420)},
      {"top panel, left corner", topPanel30, makeRect(0, 965, 2, 2), RectEdge::MinY, makeRect(0, 532, 300, 420)},
      {"no room right of the anchor: left of it", noPanel, makeRect(1400, 500, 20, 20), RectEdge::MaxX,
       makeRect(1100, 300, 300, 420)},
      // Nothing is bounded without a screen.
      {"no visible frame", kit::Rect{}, makeRect(690, 10, 20, 30), RectEdge::MinY, makeRect(550, -410, 300, 420)},
  };
  for (const auto& row : cases) {
    // Names the failing row in the message, since all rows share one expectation.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::popoverFrame(row.anchor, row.edge, size, row.visibleFrame), row.expected);
  }
}

TEST(PopoverFrame, LargerThanTheRoomOnBothSides) {
  // Height 600 fits on neither side. At 400 there is 400 below and 580 above, so it opens upward
  // from 402 and is pulled down to 982 - 600 = 382. At 490 both sides have 490, so it goes below
  // and is held at 0. Height 1000 keeps the top at 982, giving -18. Width 1500 keeps the left edge
  // at 48.
  static const struct {
    const char* name;
    kit::Rect visibleFrame;
    kit::Rect anchor;
    kit::Size size;
    kit::Rect expected;
  } cases[] = {
      {"more room above: opens upward, held inside", noPanel, makeRect(699, 400, 2, 2), {300, 600},
       makeRect(550, 382, 300, 600)},
      {"as much room either way: the preferred side, held inside", noPanel, makeRect(699, 490, 2, 2), {300, 600},
       makeRect(550, 0, 300, 600)},
      // Its top edge stays on screen, and the bottom panel is covered rather than the top.
      {"taller than the visible frame", bottomPanel48, makeRect(699, 23, 2, 2), {300, 1000},
       makeRect(550, -18, 300, 1000)},
      {"wider than the visible frame", leftPanel48, makeRect(20, 499, 2, 2), {1500, 420},
       makeRect(48, 79, 1500, 420)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::popoverFrame(row.anchor, RectEdge::MinY, row.size, row.visibleFrame), row.expected);
  }
}

}  // namespace
