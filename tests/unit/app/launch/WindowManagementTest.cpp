/*
 * Checks how the app delegate opens, places, shows and hides the Dock bar and progress bar
 * windows. It covers players starting and quitting, the Dock changing edge or hiding, and settings
 * changing, along with the Dock icon, login item and reopen handling. Each test sets running apps,
 * defaults or screens in an AppWorld, calls launch(), then reads the delegate's window controllers
 * and the shown flags. Those reads come right after each change, with no clock advanced.
 */
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/Global/Global.h"
#include "kit/appkit/Screen.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AppService.h"
#include "support/AppWorld.h"

namespace {

using testsupport::AppWorld;
using zentrel::AppDelegate;
using zentrel::dockWindowShown;
using zentrel::progressBarWindowShown;

// Bundle identifiers of the Music app and the streaming client, the two players the delegate
// watches.
constexpr const char* music = "com.apple.Music";
constexpr const char* spotify = "com.spotify.client";

class WindowManagement : public ::testing::Test {
 protected:
  // Returns the delegate so the test keeps it alive while later events reach it.
  std::shared_ptr<AppDelegate> launch() {
    auto delegate = std::make_shared<AppDelegate>();
    delegate->setUpAtLaunch();
    return delegate;
  }

  static kit::Rect frameOf(const std::shared_ptr<kit::WindowController>& controller) {
    return controller->window()->frame();
  }

  // A hidden content view is how a hidden Dock or a switched-off bar stays out of sight while its
  // window stays open.
  static bool contentHidden(const std::shared_ptr<kit::WindowController>& controller) {
    return controller->contentViewController()->view()->isHidden();
  }

  AppWorld world;
};

TEST_F(WindowManagement, NoWindowsWithoutAPlayer) {
  auto delegate = launch();
  EXPECT_FALSE(dockWindowShown);
  EXPECT_FALSE(progressBarWindowShown);
  EXPECT_EQ(delegate->dockWindow, nullptr);
}

TEST_F(WindowManagement, PlayerRunningAtLaunchOpensBothWindowsOverABottomDock) {
  world.workspace.setRunning(music);
  auto delegate = launch();
  ASSERT_TRUE(dockWindowShown);
  ASSERT_TRUE(progressBarWindowShown);
  // Over a bottom Dock the Dock bar covers the bottom 72 points across the full 1512 width, and
  // the progress bar sits directly above it, 39 points tall from y 72.
  EXPECT_EQ(frameOf(delegate->dockWindow), kit::makeRect(0, 0, 1512, 72));
  EXPECT_EQ(frameOf(delegate->progressBarWindow), kit::makeRect(0, 72, 1512, 39));
  EXPECT_TRUE(delegate->dockWindow->window()->isVisible());
  EXPECT_EQ(delegate->progressBarWindow->window()->level(), kit::normalWindowLevel);
}

TEST_F(WindowManagement, ProgressBarAlwaysOnTopOpensAtTheFloatingLevel) {
  kit::UserDefaults::standard().setString("Always On Top", "progressBarWindowLevel");
  world.workspace.setRunning(spotify);
  auto delegate = launch();
  // Always On Top opens the bar at the floating level; the default level setting opens it at the
  // normal level.
  EXPECT_EQ(delegate->progressBarWindow->window()->level(), kit::floatingWindowLevel);
}

TEST_F(WindowManagement, WindowsFollowPlayersStartingAndQuitting) {
  auto delegate = launch();

  // An app that is neither player opens nothing.
  world.workspace.launch("org.example.editor");
  EXPECT_FALSE(dockWindowShown);

  world.workspace.launch(music);
  EXPECT_TRUE(dockWindowShown);
  EXPECT_TRUE(progressBarWindowShown);

  // The windows stay while either player runs; only quitting the last one closes them.
  world.workspace.launch(spotify);
  world.workspace.quit(music);
  EXPECT_TRUE(dockWindowShown) << "the other player still runs";

  // An icon is set first so the test can see that closing clears it. The Dock window is hidden,
  // while its controller stays on the delegate.
  kit::Application::shared().setApplicationIconImage(kit::Image::named("missing_artwork_offset"));
  world.workspace.quit(spotify);
  EXPECT_FALSE(dockWindowShown);
  EXPECT_FALSE(progressBarWindowShown);
  EXPECT_FALSE(delegate->dockWindow->window()->isVisible());
  EXPECT_EQ(kit::Application::shared().applicationIconImage(), nullptr) << "standard Dock icon restored";
}

TEST_F(WindowManagement, NoProgressBarWhenSwitchedOff) {
  // The switch turns off only the progress bar; the Dock bar still opens.
  kit::UserDefaults::standard().setBool(false, "showProgressBar");
  world.workspace.setRunning(music);
  launch();
  EXPECT_TRUE(dockWindowShown);
  EXPECT_FALSE(progressBarWindowShown);
}

TEST_F(WindowManagement, DockMovingToAnotherEdgeReplacesTheWindows) {
  static const struct {
    const char* name;
    bool playerRunning;
  } cases[] = {{"with a player", true}, {"with no player", false}};
  // At a side Dock the Dock bar turns vertical, 78 wide and 957 tall, at x 0 on the left or 1512 −
  // 78 on the right, and no progress bar opens. Back at the bottom both return at their bottom
  // frames, and the row with no player shows that an edge change opens the Dock bar without a
  // player.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    if (row.playerRunning) world.workspace.setRunning(music);
    auto delegate = launch();

    world.setScreen(AppWorld::screenFrame, AppWorld::leftDockVisibleFrame, true);
    ASSERT_TRUE(dockWindowShown);
    EXPECT_FALSE(progressBarWindowShown);
    EXPECT_EQ(frameOf(delegate->dockWindow), kit::makeRect(0, 0, 78, 957));

    world.setScreen(AppWorld::screenFrame, AppWorld::rightDockVisibleFrame, true);
    EXPECT_EQ(frameOf(delegate->dockWindow), kit::makeRect(1512 - 78, 0, 78, 957));

    world.setScreen(AppWorld::screenFrame, AppWorld::bottomDockVisibleFrame, true);
    EXPECT_TRUE(dockWindowShown);
    EXPECT_TRUE(progressBarWindowShown);
    EXPECT_EQ(frameOf(delegate->dockWindow), kit::makeRect(0, 0, 1512, 72));
    EXPECT_EQ(frameOf(delegate->progressBarWindow), kit::makeRect(0, 72, 1512, 39));
  }
}

TEST_F(WindowManagement, ScreenChangeOnTheSameEdgeChangesNothing) {
  world.workspace.setRunning(music);
  auto delegate = launch();
  const auto before = delegate->dockWindow;
  // The visible frame shrinks but the edge stays bottom, so the delegate keeps the same controller
  // and its window stays visible.
  world.setScreen(AppWorld::screenFrame, kit::makeRect(0, 60, 1512, 897), true);
  EXPECT_EQ(delegate->dockWindow, before) << "the bar re-places itself; the delegate keeps it";
  EXPECT_TRUE(before->window()->isVisible());
}

TEST_F(WindowManagement, HiddenDockHidesTheWindowsContent) {
  // A bottom Dock 4 points thick counts as hidden, so both windows open with their content hidden.
  world.setScreen(AppWorld::screenFrame, kit::makeRect(0, 4, 1512, 953));
  world.workspace.setRunning(music);
  auto delegate = launch();
  EXPECT_TRUE(contentHidden(delegate->dockWindow));
  EXPECT_TRUE(contentHidden(delegate->progressBarWindow));
}

TEST_F(WindowManagement, ShowProgressBarSwitchShowsAndHidesTheBarEveryTime) {
  world.workspace.setRunning(music);
  kit::UserDefaults::standard().setBool(false, "showProgressBar");
  auto delegate = launch();
  ASSERT_FALSE(progressBarWindowShown);
  // Each switch at a bottom Dock, and whether the bar shows after it.
  const struct {
    const char* name;
    bool on;
  } steps[] = {
      {"on with none open: opens", true},
      {"off: the bar hides its own view", false},
      {"on again while its window is open", true},
      {"off again", false},
      {"on a third time", true},
  };
  // Every step keeps the bar's window open, visible and at the same frame. Switching off only
  // hides the content, and switching on shows it again, however many times.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    kit::UserDefaults::standard().setBool(step.on, "showProgressBar");
    ASSERT_TRUE(progressBarWindowShown);
    ASSERT_TRUE(delegate->progressBarWindow);
    EXPECT_TRUE(delegate->progressBarWindow->window()->isVisible());
    EXPECT_EQ(contentHidden(delegate->progressBarWindow), !step.on);
    EXPECT_EQ(frameOf(delegate->progressBarWindow), kit::makeRect(0, 72, 1512, 39));
  }
}

// At a side Dock switching the bar on opens nothing.
TEST_F(WindowManagement, ShowProgressBarAtASideDockDoesNothing) {
  world.setScreen(AppWorld::screenFrame, AppWorld::leftDockVisibleFrame);
  world.workspace.setRunning(music);
  kit::UserDefaults::standard().setBool(false, "showProgressBar");
  auto delegate = launch();
  kit::UserDefaults::standard().setBool(true, "showProgressBar");
  EXPECT_FALSE(progressBarWindowShown);
}

TEST_F(WindowManagement, ShowDockIconSwitch) {
  auto delegate = launch();
  auto& defaults = kit::UserDefaults::standard();
  // With the default setting the app starts as an accessory, without a task bar icon.
  EXPECT_EQ(kit::Application::shared().activationPolicy(), kit::ActivationPolicy::Accessory);

  defaults.setBool(true, "showDockIcon");
  EXPECT_EQ(kit::Application::shared().activationPolicy(), kit::ActivationPolicy::Regular);
  EXPECT_TRUE(world.alerts.empty());

  // Switching the icon off raises one alert and keeps the regular policy until the next launch;
  // switching it on raised none.
  defaults.setBool(false, "showDockIcon");
  ASSERT_EQ(world.alerts.size(), 1u);
  // The settings check box reads "Show Zentrel in the task bar"; the alert names the same place.
  EXPECT_EQ(world.alerts[0].messageText, "Task Bar Icon Disabled");
  EXPECT_EQ(world.alerts[0].informativeText,
            "The Zentrel app icon will not appear in the task bar the next time Zentrel is launched.");
  EXPECT_EQ(kit::Application::shared().activationPolicy(), kit::ActivationPolicy::Regular)
      << "the icon stays until the next launch";
}

TEST_F(WindowManagement, ShowDockIconAtLaunch) {
  kit::UserDefaults::standard().setBool(true, "showDockIcon");
  launch();
  EXPECT_EQ(kit::Application::shared().activationPolicy(), kit::ActivationPolicy::Regular);
}

// Registration follows openAtLogin at launch and on every later change.
TEST_F(WindowManagement, LoginItemAppliedAtLaunchAndOnChange) {
  auto& service = kit::AppService::mainAppService();
  kit::UserDefaults::standard().setBool(true, "openAtLogin");
  auto delegate = launch();
  EXPECT_TRUE(service.isRegistered());

  kit::UserDefaults::standard().setBool(false, "openAtLogin");
  EXPECT_FALSE(service.isRegistered());
  kit::UserDefaults::standard().setBool(true, "openAtLogin");
  EXPECT_TRUE(service.isRegistered());
}

TEST_F(WindowManagement, ReopenBringsTheCurrentPlayerForward) {
  auto delegate = launch();
  // Reopen returns false in both cases: with no player running it activates nothing, and with one
  // running it brings that player forward.
  EXPECT_FALSE(delegate->applicationShouldHandleReopen(false));
  EXPECT_TRUE(world.workspace.activated.empty());

  world.workspace.setRunning(spotify);
  EXPECT_FALSE(delegate->applicationShouldHandleReopen(false));
  EXPECT_EQ(world.workspace.activated, std::vector<std::string>{spotify});
}

}  // namespace
