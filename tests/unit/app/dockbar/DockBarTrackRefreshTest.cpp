/*
 * Checks when a Dock bar asks the music players for track information through script handlers, and
 * what it does with the answers. DockBarWorld records each handler the bar sends and returns
 * canned answers. Each test clears that record and then counts the requests caused by a
 * notification, an app launch or quit, or a defaults change. Other tests check the shared track
 * timing globals, the app icon set from album art with its second try a second later, and the
 * effect of each observed preference key.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Global/Global.h"
#include "app/Resources/BundleResources.h"
#include "app/ViewControllers/DockBarViewController.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/Workspace.h"
#include "support/FakeDataLoader.h"
#include "unit/app/dockbar/DockBarWorld.h"

namespace {

using dockbartest::DockBarWorld;

// Handler names as the bar sends them, one for each player.
constexpr const char* spotifyTrackInfo = "getSpotifyCurrentTrackInfoAS";
constexpr const char* musicTrackInfo = "getAppleMusicCurrentTrackInfoAS";

// Counts how often one handler name appears among those sent since the last clear.
long countSent(const DockBarWorld& world, const std::string& handler) {
  const auto sent = world.script.sentHandlers();
  return std::count(sent.begin(), sent.end(), handler);
}

// Posts a player notification by name on the distributed centre, where the bar listens for
// players.
void postDistributed(const char* name) { kit::DistributedNotificationCenter::defaultCenter().postNotificationName(name); }

TEST(DockBarTrackRefresh, AnswersOnlyTheCurrentPlayersNotifications) {
  for (const char* identifier : {DockBarWorld::bottom, DockBarWorld::left}) {
    SCOPED_TRACE(identifier);
    DockBarWorld world;
    world.placeDock(identifier == DockBarWorld::bottom ? "bottom" : "left");
    world.playSpotify();
    // Both players run, but the preference names the streaming client, so only that player's
    // notifications are answered.
    world.app.workspace.setRunning(zentrel::musicBundleIdentifier);
    kit::UserDefaults::standard().setString("Spotify", "preferredPlayer");
    auto bar = world.open(identifier);
    world.script.sent.clear();

    // A notification from the other player sends nothing at all.
    postDistributed("com.apple.Music.playerInfo");
    EXPECT_TRUE(world.script.sent.empty());
    postDistributed("com.spotify.client.PlaybackStateChanged");
    EXPECT_EQ(countSent(world, spotifyTrackInfo), 1);
    EXPECT_EQ(countSent(world, musicTrackInfo), 0);
  }
}

// A side bar reads the track once when it is created; a changed answer is picked up only when a
// notification comes, not as time passes.
TEST(DockBarTrackRefresh, SideBarKeepsTheTrackReadAtCreationUntilANotification) {
  DockBarWorld world;
  world.placeDock("left");
  world.playSpotify();
  auto bar = world.open(DockBarWorld::left);
  const auto controller = DockBarWorld::content<zentrel::DockBarViewController>(*bar);
  EXPECT_EQ(controller->albumInfo.title, "Title");
  world.script.answers[spotifyTrackInfo] =
      kit::ScriptValue::list({kit::ScriptValue::text("Next"), kit::ScriptValue::text("Artist"),
                              kit::ScriptValue::text("Album"), kit::ScriptValue::number(1000)});
  // A second passes and the title is still the one read at creation.
  world.app.time.runFor(1);
  EXPECT_EQ(controller->albumInfo.title, "Title");
  postDistributed("com.spotify.client.PlaybackStateChanged");
  EXPECT_EQ(controller->albumInfo.title, "Next");
  // The new answer's 1000 ms becomes a shared duration of 1.0 s.
  EXPECT_EQ(zentrel::trackDuration, 1.0);
}

// Launches and quits of programs that are not players send no request; launching a player sends
// one track-info request.
TEST(DockBarTrackRefresh, LaunchesAndQuitsOfOtherProgramsChangeNothing) {
  DockBarWorld world;
  world.playSpotify();
  auto bar = world.open(DockBarWorld::bottom);
  world.script.sent.clear();
  world.app.workspace.launch("org.example.editor");
  world.app.workspace.quit("org.example.editor");
  EXPECT_TRUE(world.script.sent.empty());
  world.app.workspace.launch(zentrel::musicBundleIdentifier);
  EXPECT_EQ(countSent(world, spotifyTrackInfo), 1);
}

// With both players running, quitting one refreshes the track and starts a new progress timer.
// Quitting the one that is left sends nothing and keeps the timer.
TEST(DockBarTrackRefresh, QuittingOnePlayerRefreshesUnlessItWasTheLast) {
  DockBarWorld world;
  world.placeDock("right");
  world.playSpotify();
  world.app.workspace.setRunning(zentrel::musicBundleIdentifier);
  auto bar = world.open(DockBarWorld::right);
  const auto controller = DockBarWorld::content<zentrel::DockBarViewController>(*bar);
  const auto firstTimer = controller->trackProgress.trackProgressTimer;
  world.script.sent.clear();

  world.app.workspace.quit(zentrel::musicBundleIdentifier);
  EXPECT_EQ(countSent(world, spotifyTrackInfo), 1);
  EXPECT_NE(controller->trackProgress.trackProgressTimer, firstTimer);

  const auto secondTimer = controller->trackProgress.trackProgressTimer;
  world.script.sent.clear();
  world.app.workspace.quit(zentrel::spotifyBundleIdentifier);
  EXPECT_TRUE(world.script.sent.empty());
  EXPECT_EQ(controller->trackProgress.trackProgressTimer, secondTimer);
}

// The duration is stored in seconds (durationMs / 1000) and the fraction is position over
// duration, so 50 / 200 = 0.25. A zero duration gives a fraction of 0.
TEST(DockBarTrackRefresh, StoresTheSharedTrackTiming) {
  const struct {
    const char* name;
    double durationMs;
    double position;
    double fraction;
  } cases[] = {
      {"a quarter through", 200000, 50, 0.25},
      // No division by a zero duration.
      {"no duration", 0, 50, 0.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    DockBarWorld world;
    world.playSpotify(row.durationMs, row.position);
    auto bar = world.open(DockBarWorld::bottom);
    EXPECT_EQ(zentrel::trackDuration, row.durationMs / 1000);
    EXPECT_EQ(zentrel::trackPosition, row.position);
    EXPECT_EQ(zentrel::trackProgressFraction, row.fraction);
  }
}

TEST(DockBarTrackRefresh, PutsTheAlbumArtOnTheDockIconWhenAsked) {
  // The assets exist once the bundle's resources are registered, before any world is made.
  zentrel::registerAssets();
  const auto placeholder = kit::Image::named("missing_artwork_offset");
  // A blank 1×1 image set as the icon before each step, so the test can tell whether the bar
  // assigned the icon afterwards.
  const auto standIn = std::make_shared<kit::Image>(1, 1, std::vector<std::uint8_t>(4, 0));
  const struct {
    const char* name;
    bool showDockIcon;
    std::optional<std::string> dockIconImage;
    std::shared_ptr<kit::Image> now;
    std::shared_ptr<kit::Image> second;
  } cases[] = {
      {"icon off: left as it was", false, "Current Album Art", standIn, standIn},
      // Without a cover the placeholder stands in, now and again a second later.
      {"album art", true, "Current Album Art", placeholder, placeholder},
      // The standard icon, with no second assignment.
      {"another image", true, "Zentrel", nullptr, standIn},
      {"no image chosen", true, std::nullopt, nullptr, standIn},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    DockBarWorld world;
    world.playSpotify();
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(row.showDockIcon, "showDockIcon");
    if (row.dockIconImage) defaults.setString(*row.dockIconImage, "dockIconImage");
    auto bar = world.open(DockBarWorld::bottom);
    // Two seconds let the refreshes scheduled at view load finish before the icon is watched.
    world.app.time.runFor(2);

    auto& application = kit::Application::shared();
    application.setApplicationIconImage(standIn);
    // The notification's refresh sets the icon at once, so the check right after it sees that
    // first assignment.
    postDistributed("com.spotify.client.PlaybackStateChanged");
    EXPECT_EQ(application.applicationIconImage(), row.now);
    application.setApplicationIconImage(standIn);
    // A second later the refresh's second try may assign the icon again.
    world.app.time.runFor(1.0);
    EXPECT_EQ(application.applicationIconImage(), row.second);
  }
}

// The streaming client's cover comes from the web: the refresh goes on at once with the
// placeholder, and the second try a second later finds the cover if it came meanwhile.
TEST(DockBarTrackRefresh, TheSecondTryFindsTheCoverFetchedMeanwhile) {
  zentrel::registerAssets();
  const auto placeholder = kit::Image::named("missing_artwork_offset");
  constexpr const char* coverURL = "https://covers.example/cover";
  const struct {
    const char* name;
    bool serverAnswers;
  } cases[] = {
      {"the cover comes", true},
      {"the server never answers", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    DockBarWorld world;
    testsupport::FakeDataLoader web;
    // The fake loader holds a 3×3 JPEG for the cover address but hands it over only when
    // finishLoads is called.
    web.pages[coverURL] = kit::Image(3, 3, std::vector<std::uint8_t>(36, 90)).jpegRepresentation();
    world.playSpotify();
    world.script.answers["getSpotifyCurrentTrackArtworkAS"] = kit::ScriptValue::text(coverURL);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, "showDockIcon");
    defaults.setString("Current Album Art", "dockIconImage");
    auto& application = kit::Application::shared();

    auto bar = world.open(DockBarWorld::bottom);
    // Opening the bar already sets the placeholder icon, before any cover has arrived.
    EXPECT_EQ(application.applicationIconImage(), placeholder);
    if (row.serverAnswers) web.finishLoads();
    world.app.time.runFor(1.0);

    const auto icon = application.applicationIconImage();
    ASSERT_NE(icon, nullptr);
    // The icon's width tells the cases apart: 3 when the cover arrived, the placeholder's width
    // when it did not.
    EXPECT_EQ(icon->pixelWidth(), row.serverAnswers ? 3 : placeholder->pixelWidth());
    EXPECT_EQ(web.requested, std::vector<std::string>{coverURL}) << "one fetch for both tries";
  }
}

// A change to either icon key makes a side bar refresh the track once, whatever the new value.
TEST(DockBarTrackRefresh, ChangingTheIconKeysRefreshesTheTrack) {
  for (const char* key : {"showDockIcon", "dockIconImage"}) {
    SCOPED_TRACE(key);
    DockBarWorld world;
    world.placeDock("left");
    world.playSpotify();
    auto bar = world.open(DockBarWorld::left);
    world.script.sent.clear();
    kit::UserDefaults::standard().setString("changed", key);
    EXPECT_EQ(countSent(world, spotifyTrackInfo), 1);
  }
}

// Changes each observed preference key in turn, on a bottom bar and on a right bar, and checks
// that key's own effect.
TEST(DockBarPreferences, EachObservedKeyRunsItsRowAndOtherKeysNothing) {
  for (const char* identifier : {DockBarWorld::bottom, DockBarWorld::right}) {
    SCOPED_TRACE(identifier);
    DockBarWorld world;
    world.placeDock(identifier == DockBarWorld::bottom ? "bottom" : "right");
    world.playSpotify();
    const kit::AudioDevice usb{"usb", "USB Audio"};
    const kit::AudioDevice mic{"mic", "Built-in Microphone"};
    // Two input devices with the USB one as default, so forcing the built-in microphone shows up
    // as a switch.
    world.devices = std::make_shared<testsupport::FakeAudioDeviceManager>(std::vector{usb, mic}, usb);
    auto bar = world.open(identifier);
    const auto controller = DockBarWorld::content<zentrel::DockBarViewController>(*bar);
    auto& defaults = kit::UserDefaults::standard();
    world.script.sent.clear();

    // Only recolours the shuffle and repeat buttons for their next update: asks no player.
    defaults.setString("Cyan", "progressBarColor");
    EXPECT_TRUE(world.script.sent.empty());

    const auto timer = controller->trackProgress.trackProgressTimer;
    // Changing the preferred player refreshes the track once and replaces the progress timer.
    defaults.setString("Apple Music", "preferredPlayer");
    EXPECT_EQ(countSent(world, spotifyTrackInfo), 1);
    EXPECT_NE(controller->trackProgress.trackProgressTimer, timer);

    // The value Crossways is stored as the direction "short".
    defaults.setString("Crossways", "progressInDockDirection");
    EXPECT_EQ(controller->trackProgress.trackProgressVisualizerDirection, "short");

    // Forcing built-in input makes the microphone the default input device.
    defaults.setBool(true, "forceBuiltInMicInput");
    EXPECT_EQ(world.devices->defaultInputDevice(), mic);
  }
}

}  // namespace
