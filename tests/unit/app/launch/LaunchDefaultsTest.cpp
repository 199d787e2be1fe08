#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/UserDefaults.h"
#include "support/AppWorld.h"

namespace {

using testsupport::AppWorld;

// The keys in the order the launch writes them.
const std::vector<std::string> launchKeys = {
    "showTrackView",          "trackViewSide",           "hideTrackTextMeta",          "showControls",
    "controlsStyle",          "controlsSize",            "showVolumeControl",          "hideHeartButton",
    "showProgressInDock",     "progressInDockDirection", "progressInDockColor",        "showDockVisualizer",
    "dockVisualizer",         "enableVisualizerAlwaysOn", "showDockTint",              "dockTintColor",
    "showProgressBar",        "progressBarWindowLevel",  "progressBarColor",           "showProgressBarTrackMeta",
    "statusBarTrackInfo",     "popoverProgressBarColor", "popoverOutsideClickCloses",  "appleMusicIsPreferredPlayer",
    "spotifyIsPreferredPlayer", "preferredPlayer",       "showDockIcon",               "dockIconImage",
    "openAtLogin",            "forceBuiltInMicInput",    "lastUpdateCheckDateTime",    "automaticallyOpenUpdatesTab",
};

void launch() {
  auto delegate = std::make_shared<zentrel::AppDelegate>();
  delegate->setUpAtLaunch();
}

TEST(LaunchDefaults, FirstLaunchWritesAllDefaultsInOrder) {
  AppWorld world;
  auto& defaults = kit::UserDefaults::standard();
  std::vector<std::string> written;
  for (const auto& key : launchKeys) defaults.addObserver(key, [&](const std::string& path) { written.push_back(path); });

  launch();

  EXPECT_EQ(written, launchKeys);
  EXPECT_EQ(defaults.stringForKey("appVersion"), kit::Bundle::main().shortVersionString());
  EXPECT_EQ(defaults.stringForKey("trackViewSide"), "Left of Dock");
  EXPECT_EQ(defaults.stringForKey("dockVisualizer"), "Tone");
  EXPECT_EQ(defaults.stringForKey("preferredPlayer"), "Spotify");
  EXPECT_TRUE(defaults.boolForKey("showProgressBar"));
  EXPECT_FALSE(defaults.boolForKey("showDockIcon"));
  EXPECT_EQ(defaults.dateForKey("lastUpdateCheckDateTime"), kit::Date(testsupport::VirtualTime::start));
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
    kit::UserDefaults::standard().setObject(row.stored, row.key);
    launch();
    EXPECT_EQ(kit::UserDefaults::standard().objectForKey(row.key), row.stored);
  }
}

TEST(LaunchDefaults, AppVersionIsRewrittenAtEveryLaunch) {
  AppWorld world;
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
  const kit::Date now(testsupport::VirtualTime::start);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    std::optional<kit::Date> last;
    if (row.daysAgo) last = now.addingTimeInterval(-*row.daysAgo * 86400);
    EXPECT_EQ(zentrel::updateCheckIsDue(last, now), row.due);
  }
}

}  // namespace
