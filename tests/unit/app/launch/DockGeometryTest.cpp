/*
 * Checks the Dock geometry helpers against screens set in a fresh AppWorld: which edge the Dock
 * sits on, how thick it is, and whether it counts as hidden. It also checks that sizes are
 * truncated toward zero and that no screen, a NaN width or no main menu read as zero.
 */
#include <gtest/gtest.h>

#include "app/Global/Global.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Screen.h"
#include "support/AppWorld.h"

namespace {

using testsupport::AppWorld;

TEST(DockGeometry, EdgeThicknessAndHiddenFromTheMainScreen) {
  static const struct {
    const char* name;
    kit::Rect visibleFrame;
    const char* edge;
    std::int64_t thickness;
    bool hidden;
  } cases[] = {
      {"bottom Dock", kit::makeRect(0, 74, 1512, 883), "bottom", 74, false},
      {"bottom Dock hidden", kit::makeRect(0, 4, 1512, 953), "bottom", 4, true},
      {"left Dock", kit::makeRect(80, 0, 1432, 957), "left", 80, false},
      {"right Dock", kit::makeRect(0, 0, 1432, 957), "right", 80, false},
      {"left Dock hidden", kit::makeRect(4, 0, 1508, 957), "left", 4, true},
      {"right Dock hidden", kit::makeRect(0, 0, 1508, 957), "right", 4, true},
      // Exactly 6 points still counts as shown.
      {"thickness 6 shown", kit::makeRect(0, 6, 1512, 951), "bottom", 6, false},
      {"thickness 5 hidden", kit::makeRect(0, 5, 1512, 952), "bottom", 5, true},
      // 1511.6 truncates to 1511: not as wide as the screen, so the edge comes from min x.
      {"fractional width", kit::makeRect(0, 0, 1511.6, 957), "right", 1, true},
      // Min x is compared before truncation.
      {"min x one half", kit::makeRect(0.5, 0, 1432, 957), "left", 80, false},
  };
  // The edge is bottom when the truncated visible width equals the screen width; otherwise it is
  // left when min x is above 0 and right when it is not. Thickness is what the menu bar and
  // visible height leave of the screen height, or the missing width. The rows put the hidden cut
  // between 5 (hidden) and 6 (shown).
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    world.setScreen(AppWorld::screenFrame, row.visibleFrame);
    EXPECT_EQ(zentrel::dockPosition(), row.edge);
    const std::int64_t thickness =
        zentrel::dockPosition() == "bottom"
            ? zentrel::screenHeight() - zentrel::mainMenuBarHeight() - zentrel::visibleScreenHeight()
            : zentrel::screenWidth() - zentrel::visibleScreenWidth();
    EXPECT_EQ(thickness, row.thickness);
    EXPECT_EQ(zentrel::isDockHidden(), row.hidden);
  }
}

TEST(DockGeometry, SizesAreTruncatedTowardZero) {
  AppWorld world;
  // Each size drops its fraction: 1512.9 reads 1512, 982.7 reads 982, 24.8 reads 24 and 883.99
  // reads 883.
  world.setScreen(kit::makeRect(0, 0, 1512.9, 982.7), kit::makeRect(0, 74, 1512.9, 883.99));
  kit::Application::shared().mainMenu()->setMenuBarHeight(24.8);
  EXPECT_EQ(zentrel::screenWidth(), 1512);
  EXPECT_EQ(zentrel::screenHeight(), 982);
  EXPECT_EQ(zentrel::mainMenuBarHeight(), 24);
  EXPECT_EQ(zentrel::visibleScreenHeight(), 883);
  EXPECT_EQ(zentrel::visibleFrameDimension(kit::rectGetMinY), 74);
}

TEST(DockGeometry, NoScreenOrBrokenSizesReadAsAHiddenBottomDock) {
  AppWorld world;
  // With no screen every size reads 0, which lands in the bottom-and-hidden case.
  kit::Screen::setScreens({});
  EXPECT_EQ(zentrel::screenWidth(), 0);
  EXPECT_EQ(zentrel::dockPosition(), "bottom");
  EXPECT_TRUE(zentrel::isDockHidden());

  // A NaN width reads as 0, and with no main menu the menu bar height reads as 0.
  world.setScreen(kit::makeRect(0, 0, std::numeric_limits<double>::quiet_NaN(), 982), AppWorld::bottomDockVisibleFrame);
  EXPECT_EQ(zentrel::screenWidth(), 0);
  kit::Application::shared().setMainMenu(nullptr);
  EXPECT_EQ(zentrel::mainMenuBarHeight(), 0);
}

}  // namespace
