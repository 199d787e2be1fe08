/*
 * Drives Dock bar windows through DockBarWorld and checks what a bar does over its life. The world
 * places the Dock on an edge, opens a bar by identifier and runs simulated time. Opening a bar
 * registers observers with four notification sources and starts its timers, the audio engine and
 * capture. Closing the window must undo all of this, and showing it again must redo it exactly
 * once. Other tests check that a closed bar sends no more scripts, that screen changes on the
 * bar's own edge refit its window, and how a hidden Dock hides the view.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Global/Global.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/DockBarViewController.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/GradientLayer.h"
#include "kit/quartz/Layer.h"
#include "kit/services/Workspace.h"
#include "unit/app/dockbar/DockBarWorld.h"

namespace {

using dockbartest::DockBarWorld;

// Observer totals for the four sources a bar registers with, compared as a whole so one check
// covers all four.
struct ObserverCounts {
  std::size_t defaultCenter;
  std::size_t workspace;
  std::size_t distributed;
  std::size_t defaults;
  friend bool operator==(const ObserverCounts&, const ObserverCounts&) = default;
};

ObserverCounts countObservers() {
  return {kit::NotificationCenter::defaultCenter().observerCount(),
          kit::Workspace::shared().notificationCenter().observerCount(),
          kit::DistributedNotificationCenter::defaultCenter().observerCount(),
          kit::UserDefaults::standard().observerCount()};
}

// For each edge, how many observers opening a bar adds to each source; the side bars add fewer to
// the default centre and to the defaults.
const struct Placement {
  const char* name;
  const char* edge;
  const char* identifier;
  ObserverCounts registered;
} placements[] = {
    // Connection status, heart, screen, input device; launch, quit; two players; 20 keys and the
    // progress bar's colour.
    {"bottom", "bottom", DockBarWorld::bottom, {4, 2, 2, 21}},
    {"left", "left", DockBarWorld::left, {2, 2, 2, 12}},
    {"right", "right", DockBarWorld::right, {2, 2, 2, 12}},
};

TEST(DockBarLifecycle, RegistersItsObserversOncePerAppearanceAndRemovesThemAll) {
  for (const auto& placement : placements) {
    SCOPED_TRACE(placement.name);
    DockBarWorld world;
    world.placeDock(placement.edge);
    // Counts are taken after the Dock is placed, so only what the bar itself adds is measured.
    const ObserverCounts before = countObservers();
    auto bar = world.open(placement.identifier);
    // The expected totals are the counts before opening plus the bar's own number for each source.
    const ObserverCounts registered{before.defaultCenter + placement.registered.defaultCenter,
                                    before.workspace + placement.registered.workspace,
                                    before.distributed + placement.registered.distributed,
                                    before.defaults + placement.registered.defaults};
    EXPECT_EQ(countObservers(), registered);

    auto window = bar->window();
    // Closing must remove every observer the bar added, bringing each total back to its value
    // before opening.
    window->close();
    EXPECT_EQ(countObservers(), before);
    // Shown again, the same bar registers again, once.
    window->orderFrontRegardless();
    EXPECT_EQ(countObservers(), registered);
    window->close();
    EXPECT_EQ(countObservers(), before);
  }
}

TEST(DockBarLifecycle, MarksTheDockWindowShownUntilTheViewDisappears) {
  for (const auto& placement : placements) {
    SCOPED_TRACE(placement.name);
    DockBarWorld world;
    world.placeDock(placement.edge);
    auto bar = world.open(placement.identifier);
    // The shared dockWindowShown flag is set once the bar opens and cleared when its window
    // closes.
    EXPECT_TRUE(zentrel::dockWindowShown);
    auto window = bar->window();
    // The bar window is see-through yet still takes mouse events.
    EXPECT_FALSE(window->isOpaque());
    EXPECT_FALSE(window->ignoresMouseEvents());
    window->close();
    EXPECT_FALSE(zentrel::dockWindowShown);
  }
}

TEST(DockBarLifecycle, StartsTimersAndTheEngineAtViewLoadAndStopsThemAtDisappearance) {
  for (const auto& placement : placements) {
    SCOPED_TRACE(placement.name);
    DockBarWorld world;
    world.placeDock(placement.edge);
    auto bar = world.open(placement.identifier);
    // The window's content is fetched as the controller type, so its timers and engine can be
    // inspected directly.
    auto controller = DockBarWorld::content<zentrel::DockBarViewController>(*bar);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->rollingAveAmplitudeTimerIsRunning);
    EXPECT_TRUE(controller->trackProgress.trackProgressTimerIsRunning);
    EXPECT_TRUE(controller->engine->isRunning());
    EXPECT_TRUE(world.capture->isOpen());

    bar->window()->close();
    // After close, the timers are invalidated rather than only marked stopped, and the engine and
    // capture are shut.
    EXPECT_FALSE(controller->rollingAveAmplitudeTimer->isValid());
    EXPECT_FALSE(controller->trackProgress.trackProgressTimer->isValid());
    EXPECT_FALSE(controller->engine->isRunning());
    EXPECT_FALSE(world.capture->isOpen());
  }
}

// After the window closes, notifications and defaults changes that the bar observed while open
// must send no script.
TEST(DockBarLifecycle, NothingReachesTheControllerAfterItsViewWentAway) {
  DockBarWorld world;
  world.playSpotify();
  auto bar = world.open(DockBarWorld::bottom);
  bar->window()->close();
  // The artwork and heart refreshes scheduled at view load still run once; nothing after them.
  world.app.time.runFor(5);
  // Clearing here drops what the load-time refreshes sent, so only later traffic is judged.
  world.script.sent.clear();
  kit::DistributedNotificationCenter::defaultCenter().postNotificationName("com.spotify.client.PlaybackStateChanged");
  kit::UserDefaults::standard().setBool(true, "showDockIcon");
  kit::UserDefaults::standard().setString("Other", "dockIconImage");
  world.app.time.runFor(1);
  EXPECT_TRUE(world.script.sent.empty());
}

// A bar opened after a closed one must not inherit the old bar's observers: one notification gives
// exactly one track-info request, not two.
TEST(DockBarLifecycle, ANewBarAfterAClosedOneRefreshesOncePerNotification) {
  DockBarWorld world;
  world.playSpotify();
  world.open(DockBarWorld::bottom)->window()->close();
  auto bar = world.open(DockBarWorld::bottom);
  world.script.sent.clear();
  kit::DistributedNotificationCenter::defaultCenter().postNotificationName("com.spotify.client.PlaybackStateChanged");
  const auto sent = world.script.sentHandlers();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "getSpotifyCurrentTrackInfoAS"), 1);
}

TEST(DockBarLifecycle, PlacesItsWindowOverTheDockOnScreenChangesOnItsOwnEdge) {
  const struct {
    const char* name;
    const char* edge;
    const char* identifier;
    kit::Rect frame;
  } cases[] = {
      // 982 − 25 − 883 − 2 high, across the screen.
      {"bottom", "bottom", DockBarWorld::bottom, kit::makeRect(0, 0, 1512, 72)},
      // 1512 − 1432 − 2 wide, up to the top of the visible frame.
      {"left", "left", DockBarWorld::left, kit::makeRect(0, 0, 78, 957)},
      {"right", "right", DockBarWorld::right, kit::makeRect(1434, 0, 78, 957)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    DockBarWorld world;
    world.placeDock(row.edge);
    auto bar = world.open(row.identifier);
    auto window = bar->window();
    // The window is moved to an arbitrary frame first, so the check proves that the screen change
    // places it again.
    window->setFrame(kit::makeRect(5, 5, 10, 10), true);
    // Placing the Dock again on the same edge with the flag set is the screen change the bar
    // answers.
    world.placeDock(row.edge, true);
    EXPECT_EQ(window->frame(), row.frame);
    // The visualizers fill the window.
    const auto controller = DockBarWorld::content<zentrel::DockBarViewController>(*bar);
    // The visualizer effect view takes the new window size as well.
    EXPECT_EQ(controller->visualizerVisualEffectView.lock()->frame().size, row.frame.size);
  }
}

TEST(DockBarLifecycle, IgnoresScreenChangesWhileTheDockIsOnAnotherEdge) {
  DockBarWorld world;
  world.placeDock("left");
  auto bar = world.open(DockBarWorld::left);
  auto window = bar->window();
  const kit::Rect before = window->frame();
  // A left bar keeps its frame when the Dock turns up at the bottom.
  world.placeDock("bottom", true);
  EXPECT_EQ(window->frame(), before);
}

TEST(DockBarLifecycle, BottomBarFollowsAHiddenDockAndTellsTheProgressBar) {
  DockBarWorld world;
  int announced = 0;
  // Counts every show/hide announcement posted to the default centre.
  kit::NotificationCenter::defaultCenter().addObserverForName(
      zentrel::supplementalViewControllersShowHideNotification, nullptr, [&](const kit::Notification&) { ++announced; });
  auto bar = world.open(DockBarWorld::bottom);
  // Once at view load.
  EXPECT_EQ(announced, 1);
  auto view = bar->contentViewController()->view();

  // A Dock 4 points thick counts as hidden.
  world.app.setScreen(testsupport::AppWorld::screenFrame, kit::makeRect(0, 4, 1512, 953), true);
  EXPECT_TRUE(view->isHidden());
  EXPECT_EQ(announced, 2);
  // Restoring the Dock shows the bottom bar again and announces it a third time.
  world.placeDock("bottom", true);
  EXPECT_FALSE(view->isHidden());
  EXPECT_EQ(announced, 3);
}

// Unlike the bottom bar, a side bar that was hidden for a thin Dock is not shown again when the
// Dock returns.
TEST(DockBarLifecycle, SideBarStaysHiddenOnceTheDockWasHidden) {
  DockBarWorld world;
  world.placeDock("right");
  auto bar = world.open(DockBarWorld::right);
  auto view = bar->contentViewController()->view();
  // A visible frame 1508 wide on a 1512-wide screen leaves a 4-point Dock on the right, which
  // counts as hidden.
  world.app.setScreen(testsupport::AppWorld::screenFrame, kit::makeRect(0, 0, 1508, 957), true);
  EXPECT_TRUE(view->isHidden());
  world.placeDock("right", true);
  EXPECT_TRUE(view->isHidden());
}

TEST(DockBarLifecycle, BottomBarPaintsItsMarginStripBlack) {
  DockBarWorld world;
  auto bar = world.open(DockBarWorld::bottom);
  const auto controller = DockBarWorld::content<zentrel::BottomViewController>(*bar);
  // The strip is held weakly, so it is locked and checked for a layer before its colour is read.
  const auto strip = controller->dockMarginFill.lock();
  ASSERT_TRUE(strip && strip->layer());
  EXPECT_EQ(strip->layer()->backgroundColor(), kit::Color::blackColor());
  // The visualizer backing uses the vibrant dark appearance.
  EXPECT_EQ(controller->visualizerVisualEffectView.lock()->appearance(), kit::appearanceNameVibrantDark);
}

}  // namespace

namespace {

// The tint sizes its gradient from the Dock area when the bar loads, before its window is placed:
// the bar must load at the size of the Dock it is made for.
TEST(DockBarLoad, GradientTintFitsTheDockFromTheFirstDrawing) {
  // The expected sizes are the Dock areas the bars get in the placement test above: full width by
  // 72 at the bottom, 78 by the visible height at the sides.
  static const struct {
    const char* edge;
    const char* identifier;
    kit::Size dockArea;
  } cases[] = {
      {"bottom", DockBarWorld::bottom, {1512, 72}},
      {"left", DockBarWorld::left, {78, 957}},
      {"right", DockBarWorld::right, {78, 957}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.edge);
    DockBarWorld world;
    world.placeDock(row.edge);
    // The tint is turned on with a gradient before opening, so the gradient layer exists when the
    // bar loads.
    kit::UserDefaults::standard().setBool(true, "showDockTint");
    kit::UserDefaults::standard().setString("Blue Gradient", "dockTintColor");
    auto bar = world.open(row.identifier);
    const auto controller = DockBarWorld::content<zentrel::DockBarViewController>(*bar);
    EXPECT_EQ(controller->dockTint.dockTintHueGradientLayer->bounds().size, row.dockArea);
  }
}

}  // namespace
