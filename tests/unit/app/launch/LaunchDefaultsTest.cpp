/*
 * Checks what the app delegate's launch set-up writes to the user defaults. Every default must be
 * written in a fixed order with its exact type, values already stored must be left alone, and the
 * app version must be rewritten each launch. It also checks the weekly rule for an update check.
 * launchDefaults is the expected table, and launch() runs the set-up on a new delegate inside
 * whatever AppWorld the test has built.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/UserDefaults.h"
#include "support/AppWorld.h"

namespace {

using testsupport::AppWorld;

// Every launch default in the order the launch writes it, with its type and value; the launch
// moment is the virtual clock's start.
const std::vector<std::pair<std::string, kit::DefaultsValue>> launchDefaults = {
    {"showTrackView", true},
    {"trackViewSide", std::string("Left of Dock")},
    {"hideTrackTextMeta", false},
    {"showControls", true},
    {"controlsStyle", std::string("Automatic")},
    {"controlsSize", std::string("Manspreading")},
    {"showVolumeControl", false},
    {"hideHeartButton", false},
    {"showProgressInDock", false},
    {"progressInDockDirection", std::string("Longways")},
    {"progressInDockColor", std::string("Green")},
    {"showDockVisualizer", true},
    {"dockVisualizer", std::string("Tone")},
    {"enableVisualizerAlwaysOn", true},
    {"showDockTint", false},
    {"dockTintColor", std::string("Cyan")},
    {"showProgressBar", true},
    {"progressBarWindowLevel", std::string("Behind Other Apps")},
    {"progressBarColor", std::string("Magenta")},
    {"showProgressBarTrackMeta", false},
    {"statusBarTrackInfo", std::string("Icon")},
    {"popoverProgressBarColor", std::string("Magenta")},
    {"popoverOutsideClickCloses", true},
    {"appleMusicIsPreferredPlayer", false},
    {"spotifyIsPreferredPlayer", true},
    {"preferredPlayer", std::string("Spotify")},
    {"showDockIcon", false},
    {"dockIconImage", std::string("Current Album Art")},
    {"openAtLogin", false},
    {"forceBuiltInMicInput", true},
    {"lastUpdateCheckDateTime", kit::Date(testsupport::VirtualTime::start)},
    {"automaticallyOpenUpdatesTab", true},
};

// Runs the set-up once; tests read its effects from the defaults rather than from the delegate.
void launch() {
  auto delegate = std::make_shared<zentrel::AppDelegate>();
  delegate->setUpAtLaunch();
}

TEST(LaunchDefaults, FirstLaunchWritesAllDefaultsInOrder) {
  AppWorld world;
  auto& defaults = kit::UserDefaults::standard();
  std::vector<std::string> written;
  // One observer per key records each write by its key path, so the list shows the order the
  // launch wrote them in.
  for (const auto& [key, value] : launchDefaults)
    defaults.addObserver(key, [&](const std::string& path) { written.push_back(path); });

  launch();

  std::vector<std::string> expectedOrder;
  for (const auto& [key, value] : launchDefaults) {
    SCOPED_TRACE(key);
    expectedOrder.push_back(key);
    // The variant compares type and value: a Bool stored as text or number fails here.
    EXPECT_EQ(defaults.objectForKey(key), value);
  }
  // The whole sequence is compared, so a key written twice or in another place fails.
  EXPECT_EQ(written, expectedOrder);
  // appVersion sits outside the table because its value comes from the bundle.
  EXPECT_EQ(defaults.stringForKey("appVersion"), kit::Bundle::main().shortVersionString());
}

TEST(LaunchDefaults, StoredValuesAreKept) {
  static const struct {
    const char* name;
    const char* key;
    kit::DefaultsValue stored;
  } cases[] = {
      {"false kept", "showTrackView", false},
      {"unknown text kept", "dockVisualizer", std::string("Kaleidoscope")},
      {"empty text kept", "trackViewSide", std::string()},
      {"old date kept", "lastUpdateCheckDateTime", kit::Date(1000)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    // Each row stores its value before launch in a fresh world. A false Bool, an unknown name, an
    // empty string and an old date all survive, so a stored value is not replaced by its default.
    kit::UserDefaults::standard().setObject(row.stored, row.key);
    launch();
    EXPECT_EQ(kit::UserDefaults::standard().objectForKey(row.key), row.stored);
  }
}

TEST(LaunchDefaults, AppVersionIsRewrittenAtEveryLaunch) {
  AppWorld world;
  // Unlike the other keys, a stored older version is replaced by the bundle's short version
  // string.
  kit::UserDefaults::standard().setString("0.9.0", "appVersion");
  launch();
  EXPECT_EQ(kit::UserDefaults::standard().stringForKey("appVersion"), kit::Bundle::main().shortVersionString());
}

TEST(LaunchDefaults, UpdateCheckIsDueAfterMoreThanAWeek) {
  static const struct {
    const char* name;
    std::optional<double> daysAgo;
    bool due;
  } cases[] = {
      {"eight days", 8, true},
      {"six days", 6, false},
      {"exactly seven days", 7, false},
      {"a date in the future", -3, false},
      {"no date stored", std::nullopt, false},
  };
  // Only a last check more than seven days back is due; exactly seven days, a future date and no
  // date are not.
  const kit::Date now(testsupport::VirtualTime::start);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    std::optional<kit::Date> last;
    // A day is 86400 seconds, so eight days back is now minus 691200 s, and a negative daysAgo
    // puts the date in the future.
    if (row.daysAgo) last = now.addingTimeInterval(-*row.daysAgo * 86400);
    EXPECT_EQ(zentrel::updateCheckIsDue(last, now), row.due);
  }
}

}  // namespace
