/*
 * Drives the dock progress controller with a virtual clock and a scripted player position. Each
 * test checks how a tick turns position and stored duration into a shared fraction, posts the
 * update notification, and then scales, colours and redraws the fill view. The fixture registers a
 * script object that reads one shared position cell and marks the Music app running. It also
 * records the fraction seen at every post, so the order write, post, fill can be checked. Tests
 * either let the timer tick through world.time or call updateProgress directly through tickAt, and
 * the fill changes only after enable().
 */
#include "app/ViewControllers/DockTrackProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/Global/PlayerHandlers.h"
#include "app/Visualizers/ZVVisualizerTrackProgress.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ScriptBridge.h"
#include "support/AppWorld.h"

namespace {

using kit::Color;
using testsupport::AppWorld;
using zentrel::DockTrackProgress;
using zentrel::ZVVisualizerTrackProgress;

// The handler script as far as the progress clock asks it: the playback position of either player.
class ScriptedPosition final : public kit::ScriptObject {
 public:
  // The pointer is shared with the fixture, so moving the fixture's position changes every later
  // answer without rebuilding the object.
  explicit ScriptedPosition(std::shared_ptr<double> seconds) : seconds(std::move(seconds)) {}
  kit::ScriptValue send(const std::string& handler, const std::vector<std::string>&) override {
    // Both player progress handlers answer with the same position, so a test works whichever
    // player the controller asks; any other handler gets an empty value.
    if (handler == "getSpotifyCurrentTrackProgressAS" || handler == "getAppleMusicCurrentTrackProgressAS")
      return kit::ScriptValue::number(*seconds);
    return {};
  }

 private:
  std::shared_ptr<double> seconds;
};

// A bar controller's progress state and fill view, the Music app playing.
class TrackProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory copies the shared cell, so each object the bridge creates reads the fixture's
    // current position.
    kit::ScriptBridge::registerClass(zentrel::playerHandlerClassName,
                                     [seconds = position] { return std::make_unique<ScriptedPosition>(seconds); });
    // With only the Music app running the timer ticks once a second, so each runFor(1.0) below is
    // one tick.
    world.workspace.setRunning(zentrel::musicBundleIdentifier);
    updates = kit::NotificationCenter::defaultCenter().addObserverForName(
        std::string(zentrel::trackProgressUpdateNotification), nullptr, [this](const kit::Notification&) {
          // Reading the global inside the observer records the fraction as it stands when the
          // notification goes out, which shows it was written before posting.
          seenFractions.push_back(zentrel::trackProgressFraction);
        });
  }
  void TearDown() override {
    // Removing the observer and the registration keeps later tests from calling into this dead
    // fixture or reading its position.
    kit::NotificationCenter::defaultCenter().removeObserver(updates);
    kit::ScriptBridge::unregisterClass(zentrel::playerHandlerClassName);
  }

  void start() {
    progress.startTrackProgressTimer([this] { progress.updateProgress(view); });
  }
  // As the visualizer update does while "showProgressInDock" is on.
  void enable() { progress.trackProgressVisualizerIsDisabled = false; }
  // Sets the position and updates once without the timer, so a test controls each fraction
  // exactly.
  void tickAt(double seconds) {
    *position = seconds;
    progress.updateProgress(view);
  }

  AppWorld world;
  std::shared_ptr<double> position = std::make_shared<double>(0.0);
  std::shared_ptr<ZVVisualizerTrackProgress> view =
      std::make_shared<ZVVisualizerTrackProgress>(kit::makeRect(0, 0, 1512, 74));
  DockTrackProgress progress;
  kit::ObserverToken updates{};
  std::vector<std::optional<double>> seenFractions;
};

TEST_F(TrackProgressTest, EachTickWritesTheTimingThenPostsThenFills) {
  zentrel::trackDuration = 200.0;
  enable();
  start();
  *position = 50.0;
  world.time.runFor(1.0);
  EXPECT_EQ(zentrel::trackPosition, 50.0);
  EXPECT_EQ(zentrel::trackProgressFraction, 0.25);
  EXPECT_EQ(seenFractions, (std::vector<std::optional<double>>{0.25})) << "observers see the new fraction";
  EXPECT_EQ(view->_progress, 0.25);
  EXPECT_EQ(view->displayCount(), 3u) << "one redraw after each of the three writes";

  *position = 250.0;
  world.time.runFor(1.0);
  EXPECT_EQ(zentrel::trackProgressFraction, 1.25) << "not clamped";
  EXPECT_EQ(view->_progress, 1.25);
}

TEST_F(TrackProgressTest, NoDurationOrAZeroOneGivesZeroAndStillPosts) {
  // enable() is never called here, so the view stays untouched while every tick still stores a
  // fraction and posts.
  start();
  *position = 30.0;
  world.time.runFor(1.0);
  EXPECT_EQ(zentrel::trackProgressFraction, 0.0) << "no duration stored yet";
  // A zero duration also gives 0; three one-second ticks run in all, each posting once.
  zentrel::trackDuration = 0.0;
  world.time.runFor(2.0);
  EXPECT_EQ(zentrel::trackProgressFraction, 0.0);
  EXPECT_EQ(seenFractions.size(), 3u);
  EXPECT_EQ(view->_progress, 0.0) << "the fill is off";
  EXPECT_EQ(view->displayCount(), 0u);
}

TEST(DockTrackProgress, IntervalFollowsTheCurrentPlayer) {
  const struct {
    const char* name;
    std::vector<const char*> running;
    const char* preferred;
    double interval;
  } cases[] = {
      {"Music app", {zentrel::musicBundleIdentifier}, "Spotify", 1.0},
      {"streaming client", {zentrel::spotifyBundleIdentifier}, "Apple Music", 0.5},
      {"both, Music preferred", {zentrel::musicBundleIdentifier, zentrel::spotifyBundleIdentifier}, "Apple Music", 1.0},
      {"both, Spotify preferred", {zentrel::musicBundleIdentifier, zentrel::spotifyBundleIdentifier}, "Spotify", 0.5},
  };
  // Each row builds its own AppWorld. The Music app alone ticks every second and the streaming
  // client alone every half second, whatever the preference; only with both running does the
  // preference pick the interval.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    AppWorld world;
    for (const char* identifier : row.running) world.workspace.setRunning(identifier);
    kit::UserDefaults::standard().setString(row.preferred, "preferredPlayer");
    DockTrackProgress progress;
    progress.startTrackProgressTimer([] {});
    EXPECT_EQ(zentrel::trackProgressTimerInterval, row.interval);
    EXPECT_EQ(progress.trackProgressTimer->timeInterval(), row.interval);
    EXPECT_TRUE(progress.trackProgressTimerIsRunning);
  }
}

TEST_F(TrackProgressTest, PreferringTheStreamingClientRestartsTheTimerAtHalfASecond) {
  // SetUp already runs the Music app, so both players run and the preference decides: Music gives
  // 1.0.
  world.workspace.setRunning(zentrel::spotifyBundleIdentifier);
  kit::UserDefaults::standard().setString("Apple Music", "preferredPlayer");
  start();
  const auto first = progress.trackProgressTimer;
  EXPECT_EQ(zentrel::trackProgressTimerInterval, 1.0);

  kit::UserDefaults::standard().setString("Spotify", "preferredPlayer");
  // Starting again invalidates the first timer, so two seconds at 0.5 s give four ticks rather
  // than four plus two from a surviving one-second timer.
  start();
  EXPECT_FALSE(first->isValid()) << "one controller never runs two timers";
  EXPECT_EQ(zentrel::trackProgressTimerInterval, 0.5);
  world.time.runFor(2.0);
  EXPECT_EQ(seenFractions.size(), 4u);
}

TEST_F(TrackProgressTest, FillScaleDependsOnTheDirection) {
  const struct {
    const char* name;
    const char* direction;
    double fraction;
    double fill;
  } cases[] = {
      {"long: a little progress shows at least 1.25 %", "long", 0.005, 0.0125},
      {"long: nothing at exactly 0", "long", 0.0, 0.0},
      {"long: the whole length at 1", "long", 1.0, 1.0},
      {"long: from 1.25 % on as it is", "long", 0.3, 0.3},
      {"short: 0.9 of the thickness", "short", 0.5, 0.45},
      {"short: never the whole thickness", "short", 1.0, 0.9},
  };
  zentrel::trackDuration = 100.0;
  enable();
  // Long fills between 0 and 1.25 % are raised to 1.25 % while exactly 0 stays 0, and short fills
  // are 0.9 of the fraction, e.g. 0.5 × 0.9 = 0.45. Setting both directions keeps the one-update
  // lag out of these rows, and the -1 start proves each tick wrote the fill.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    view->_direction = row.direction;
    progress.trackProgressVisualizerDirection = row.direction;
    view->_progress = -1;
    tickAt(row.fraction * 100.0);
    EXPECT_DOUBLE_EQ(view->_progress, row.fill);
  }
}

TEST_F(TrackProgressTest, NewDirectionScalesByTheOldOneForOneUpdate) {
  zentrel::trackDuration = 100.0;
  enable();
  // Any value other than Longways reads as short, here Sideways and later a missing key.
  kit::UserDefaults::standard().setString("Sideways", "progressInDockDirection");
  progress.updateTrackProgressDirection();
  EXPECT_EQ(progress.trackProgressVisualizerDirection, "short");
  EXPECT_EQ(view->_direction, "long") << "nothing is redrawn until the next update";

  // The first tick after a change scales by the view's old long direction, giving 0.5, and only
  // then hands the view the new one; the next tick scales as short, 0.5 × 0.9 = 0.45.
  tickAt(50.0);
  EXPECT_EQ(view->_progress, 0.5) << "scaled as long";
  EXPECT_EQ(view->_direction, "short") << "drawn across";
  tickAt(50.0);
  EXPECT_EQ(view->_progress, 0.45);

  kit::UserDefaults::standard().setString("Longways", "progressInDockDirection");
  progress.updateTrackProgressDirection();
  EXPECT_EQ(progress.trackProgressVisualizerDirection, "long");
  kit::UserDefaults::standard().removeObjectForKey("progressInDockDirection");
  progress.updateTrackProgressDirection();
  EXPECT_EQ(progress.trackProgressVisualizerDirection, "short");
}

TEST_F(TrackProgressTest, NamedColoursAreTranslucentAndOthersKeepTheLast) {
  const struct {
    const char* value;
    Color color;
  } cases[] = {
      {"Red", Color::systemRedColor()},     {"Indigo", Color::systemIndigoColor()}, {"Cyan", Color::cyanColor()},
      {"Magenta", Color::magentaColor()},   {"Gray", Color::systemGrayColor()},     {"Black", Color::systemGrayColor()},
      {"green", Color::systemGrayColor()},
  };
  // Rows depend on their order: Black and the lowercase green are not recognised, so they keep the
  // colour of the row before, Gray. Every result carries alpha 0.7 and leaves the cycle off.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value);
    kit::UserDefaults::standard().setString(row.value, "progressInDockColor");
    progress.updateTrackProgressColor();
    EXPECT_EQ(progress.trackProgressVisualizerColor, row.color.colorWithAlphaComponent(0.7));
    EXPECT_FALSE(progress.trackProgressVisualizerColorCycle);
  }
}

TEST_F(TrackProgressTest, CyclingHueStartsNearRedAndStepsEachTick) {
  zentrel::trackDuration = 100.0;
  enable();
  kit::UserDefaults::standard().setString("Cycle Color", "progressInDockColor");
  progress.updateTrackProgressColor();
  EXPECT_TRUE(progress.trackProgressVisualizerColorCycle);
  // Choosing the cycle sets the flag but leaves the stored colour at its green default until the
  // first tick.
  EXPECT_EQ(progress.trackProgressVisualizerColor, Color::systemGreenColor()) << "kept until the first update";

  start();
  // Each one-second tick adds 0.0025 to the hue, so the first tick shows hue 0.0025, and after 400
  // ticks the accumulator reaches 400 × 0.0025 = 1.0.
  world.time.runFor(1.0);
  EXPECT_EQ(view->_color, Color::colorWithHue(0.0025, 1, 1, 0.7));
  world.time.runFor(399.0);
  EXPECT_NEAR(progress.progressInDockDynamicHue, 1.0, 1e-9) << "the accumulator is not wrapped";
  // The 401st tick leaves 1.0025 in the accumulator yet draws the same red and green as hue
  // 0.0025, so the wrap happens only where the colour is built.
  world.time.runFor(1.0);
  const Color wrapped = view->_color;
  const Color expected = Color::colorWithHue(0.0025, 1, 1, 0.7);
  EXPECT_NEAR(wrapped.red, expected.red, 1e-9);
  EXPECT_NEAR(wrapped.green, expected.green, 1e-9);

  kit::UserDefaults::standard().setString("Blue", "progressInDockColor");
  progress.updateTrackProgressColor();
  world.time.runFor(1.0);
  EXPECT_EQ(view->_color, Color::systemBlueColor().colorWithAlphaComponent(0.7));

  // Choosing the cycle and then an unknown name turns the cycle off, keeps the last named colour,
  // blue, and stops the hue from advancing.
  kit::UserDefaults::standard().setString("Cycle Color", "progressInDockColor");
  progress.updateTrackProgressColor();
  kit::UserDefaults::standard().setString("Black", "progressInDockColor");
  progress.updateTrackProgressColor();
  const double hue = progress.progressInDockDynamicHue;
  world.time.runFor(1.0);
  EXPECT_EQ(progress.progressInDockDynamicHue, hue) << "an unknown name stops the cycle";
  EXPECT_EQ(view->_color, Color::systemBlueColor().colorWithAlphaComponent(0.7));
}

TEST_F(TrackProgressTest, NothingHappensWhileDisabledOrWithoutAFractionOrView) {
  zentrel::trackDuration = 100.0;
  // Without enable() the tick still computes 40 / 100 = 0.4, but the view keeps its 0.
  tickAt(40.0);
  EXPECT_EQ(view->_progress, 0.0) << "disabled";

  enable();
  zentrel::trackProgressFraction.reset();
  progress.updateTrackProgressVisualizer(view);
  EXPECT_EQ(view->displayCount(), 0u) << "no fraction yet";

  // An empty weak pointer still lets the clock store the fraction, 0.4 from the position 40 that
  // tickAt left.
  progress.updateProgress(std::weak_ptr<ZVVisualizerTrackProgress>());
  EXPECT_EQ(zentrel::trackProgressFraction, 0.4) << "the clock runs without a view";
}

}  // namespace
