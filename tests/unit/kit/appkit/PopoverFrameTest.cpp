#include <gtest/gtest.h>

#include "kit/appkit/Popover.h"

namespace {

TEST(PopoverFrame, OpensBesideTheEdgeAndStaysOnScreen) {
  const kit::Rect screen = kit::makeRect(0, 0, 1000, 800);
  const kit::Size size{300, 400};
  static const struct {
    const char* name;
    kit::Rect anchor;
    kit::RectEdge edge;
    kit::Rect expected;
  } cases[] = {
      {"below, centred", kit::makeRect(500, 770, 20, 30), kit::RectEdge::MinY, kit::makeRect(360, 370, 300, 400)},
      {"above", kit::makeRect(500, 100, 20, 30), kit::RectEdge::MaxY, kit::makeRect(360, 130, 300, 400)},
      {"kept inside the right edge", kit::makeRect(980, 770, 20, 30), kit::RectEdge::MinY,
       kit::makeRect(700, 370, 300, 400)},
      {"kept inside the left edge", kit::makeRect(0, 770, 20, 30), kit::RectEdge::MinY, kit::makeRect(0, 370, 300, 400)},
      {"kept above the bottom", kit::makeRect(500, 200, 20, 30), kit::RectEdge::MinY, kit::makeRect(360, 0, 300, 400)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kit::popoverFrame(row.anchor, row.edge, size, screen), row.expected);
  }
}

}  // namespace
