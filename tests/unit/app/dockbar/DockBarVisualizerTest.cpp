/*
 * Checks how the Dock bar's view controller drives its visualizers. It covers which of the three
 * visualizer views is shown, which analysis taps run, the gain timer, bar sizes per Dock edge,
 * forcing the built-in microphone, and when the capture stream is open. Each test opens a bar
 * through DockBarWorld with Spotify playing and "Amplitude" chosen, then changes preferences,
 * pushes a synthetic tone or calls the update methods directly. It then runs the fake clock with
 * runPending or runFor so that timers and queued analysis reach the controller. Preference changes
 * made after opening are checked without running the clock, so the controller must react to them
 * as they are written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "app/Global/Global.h"
#include "app/ViewControllers/DockBarViewController.h"
#include "app/Visualizers/ZVVisualizerAmplitude.h"
#include "app/Visualizers/ZVVisualizerFourier.h"
#include "app/Visualizers/ZVVisualizerTone.h"
#include "app/Visualizers/ZVVisualizerTrackProgress.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "unit/app/dockbar/DockBarWorld.h"

namespace {

using dockbartest::DockBarWorld;
using zentrel::DockBarViewController;

// Shorthand for the standard preference store, which both the tests and the controller under test
// read and write.
kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// A bar on a bottom Dock with Spotify playing and the visualizer on.
class DockBarVisualizerTest : public ::testing::Test {
 protected:
  // The player state and preferences are set before any bar opens, because the controller reads
  // them while loading; withInput false makes DockBarWorld offer no capture source at all.
  explicit DockBarVisualizerTest(bool withInput = true) : world(withInput) {
    world.playSpotify();
    defaults().setBool(true, "showDockVisualizer");
    defaults().setString("Amplitude", "dockVisualizer");
  }

  // Keeps the window controller in `bar` so the window stays alive for the test and can be closed
  // at the end of a table row; returns its content controller cast to DockBarViewController.
  std::shared_ptr<DockBarViewController> openBar(const char* identifier = DockBarWorld::bottom) {
    bar = world.open(identifier);
    return DockBarWorld::content<DockBarViewController>(*bar);
  }

  // Visibility of the three visualizer views as one value; the defaulted equality lets a whole
  // triple be compared in one EXPECT_EQ.
  struct Shown {
    bool amplitude;
    bool fourier;
    bool tone;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  // Locks each weak view pointer and dereferences it, so the bar must still be open when this is
  // called.
  static Shown shown(const DockBarViewController& controller) {
    return {!controller.visualizerAmplitude.lock()->isHidden(), !controller.visualizerFourier.lock()->isHidden(),
            !controller.visualizerTone.lock()->isHidden()};
  }

  DockBarWorld world;
  std::shared_ptr<kit::WindowController> bar;
};

TEST_F(DockBarVisualizerTest, ShowsTheSelectedVisualizerWhileThePlayerPlays) {
  const auto controller = openBar();
  EXPECT_EQ(shown(*controller), (Shown{true, false, false}));
  // A shown Amplitude view while playing must also have its analysis tap running.
  ASSERT_TRUE(controller->amplitudeVisualizerTracker);

  // 1024 frames of the 375 Hz tone at 0.5; runPending lets the queued analysis reach the view, so
  // the level is 8 × 0.3536 ≈ 2.8284.
  world.pushTone(1024, 0.5);
  world.app.time.runPending();
  // 8 × the level of a 0.5 sine on both channels.
  EXPECT_NEAR(controller->visualizerAmplitude.lock()->_amplitude, 8 * 0.5 / std::sqrt(2.0), 1e-4);
}

TEST_F(DockBarVisualizerTest, SwitchesOffWhenNotPlayingUnlessAlwaysOn) {
  // Each row sets the player answer and the always-on preference, then opens a fresh bar, since
  // these are read as the bar loads.
  const struct {
    const char* name;
    const char* state;
    bool alwaysOn;
    Shown expected;
  } cases[] = {
      {"paused", "Paused", false, {false, false, false}},
      // No player answer is not playing.
      {"no answer", "", false, {false, false, false}},
      {"paused, always on", "Paused", true, {true, false, false}},
      {"playing", "Playing", false, {true, false, false}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    world.script.answers["getSpotifyPlayerStateAS"] = kit::ScriptValue::text(row.state);
    defaults().setBool(row.alwaysOn, "enableVisualizerAlwaysOn");
    const auto controller = openBar();
    EXPECT_EQ(shown(*controller), row.expected);
    // Closing the bar keeps only one bar alive, so the next row's controller is the only listener.
    bar->window()->close();
  }
}

TEST_F(DockBarVisualizerTest, TurningAlwaysOnOnStartsTheSelectedTap) {
  world.script.answers["getSpotifyPlayerStateAS"] = kit::ScriptValue::text("Paused");
  defaults().setString("Fourier", "dockVisualizer");
  const auto controller = openBar();
  // Paused with always-on off shows nothing and starts no Fourier tap.
  EXPECT_EQ(shown(*controller), (Shown{false, false, false}));
  EXPECT_FALSE(controller->fourierTracker);
  // Switching always-on on at run time both shows the chosen Fourier view and starts its tap,
  // without reopening the bar.
  defaults().setBool(true, "enableVisualizerAlwaysOn");
  EXPECT_EQ(shown(*controller), (Shown{false, true, false}));
  ASSERT_TRUE(controller->fourierTracker);
  world.pushTone(4096);
  world.app.time.runPending();
  // After one pushed buffer the Fourier view holds the 64 bars it draws.
  EXPECT_EQ(controller->visualizerFourier.lock()->_barsArray.size(), 64u);
}

TEST_F(DockBarVisualizerTest, SwitchingVisualizerStopsTheOldTapAndKeepsTheLastSpectrum) {
  defaults().setString("Fourier", "dockVisualizer");
  const auto controller = openBar();
  world.pushTone(4096);
  world.app.time.runPending();
  const auto spectrum = controller->fourierBarsArray;
  // 64 bars of 0.5 is what the spectrum holds when no analysis has reached it (see the
  // short-spectrum test), so a difference shows the tap delivered.
  EXPECT_NE(spectrum, std::vector<double>(64, 0.5));

  defaults().setString("Amplitude", "dockVisualizer");
  EXPECT_EQ(shown(*controller), (Shown{true, false, false}));
  // With Amplitude chosen, a further tone must leave the stored spectrum untouched, which shows
  // the Fourier tap was stopped rather than left running, while the amplitude view still gets a
  // level.
  world.pushTone(4096);
  world.app.time.runPending();
  EXPECT_EQ(controller->fourierBarsArray, spectrum);
  EXPECT_GT(controller->visualizerAmplitude.lock()->_amplitude, 0.0f);
}

TEST_F(DockBarVisualizerTest, AnUnknownVisualizerChangesNothing) {
  const auto controller = openBar();
  // The raw pointer identifies the tap, so the later comparison proves it was neither replaced nor
  // restarted.
  const auto* tap = controller->amplitudeVisualizerTracker.get();
  // "Oscilloscope" is not one of the recognised names, so the view and the tap stay as they were.
  defaults().setString("Oscilloscope", "dockVisualizer");
  EXPECT_EQ(shown(*controller), (Shown{true, false, false}));
  EXPECT_EQ(controller->amplitudeVisualizerTracker.get(), tap);
}

TEST_F(DockBarVisualizerTest, WritesTheBarSizesOfItsEdge) {
  const struct {
    const char* name;
    const char* edge;
    const char* identifier;
    kit::Rect visibleFrame;
    double* fourier;
    double* tone;
    double expected;
  } cases[] = {
      {"bottom, 1512 wide", "bottom", DockBarWorld::bottom, testsupport::AppWorld::bottomDockVisibleFrame,
       &zentrel::fourierBarWidth, &zentrel::toneBarWidth, 23.0},
      {"left, 944 high", "left", DockBarWorld::left, kit::makeRect(80, 0, 1432, 944), &zentrel::fourierBarHeight,
       &zentrel::toneBarHeight, 14.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // The screen's visible frame is set before opening, because the bar's window and its bar sizes
    // come from it.
    world.app.setScreen(testsupport::AppWorld::screenFrame, row.visibleFrame);
    defaults().setString("Fourier", "dockVisualizer");
    const auto controller = openBar(row.identifier);
    // Fourier writes the global for its own edge: widths on a bottom Dock, heights on a side Dock.
    EXPECT_EQ(*row.fourier, row.expected);
    // Selecting Tone afterwards writes the tone global for the same edge and fills the tone bin
    // limits, whose first entry is checked below.
    defaults().setString("Tone", "dockVisualizer");
    EXPECT_EQ(*row.tone, row.expected);
    EXPECT_NEAR(controller->toneBinFreqUpperLimitArray[0], 20.6976, 1e-4);
    bar->window()->close();
  }
}

TEST_F(DockBarVisualizerTest, SpectrumUsesThePlacementsScaleAndReversesTheBars) {
  const struct {
    const char* name;
    const char* edge;
    const char* identifier;
    double firstBar;
  } cases[] = {
      {"bottom", "bottom", DockBarWorld::bottom, 0.0866},
      {"right", "right", DockBarWorld::right, 0.1039},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // The Dock is placed before the bar opens so that the controller takes that placement's scale.
    world.placeDock(row.edge);
    const auto controller = openBar(row.identifier);
    // 2048 values with a single 1.0 at index 0 and a NaN at index 2, fed straight to the
    // controller without a tap.
    std::vector<float> values(2048, 0.0f);
    values[0] = 1.0f;
    values[2] = std::numeric_limits<float>::quiet_NaN();
    controller->updateFourierVisualizer(values);
    EXPECT_NEAR(controller->fourierBarsArray[0], row.firstBar, 5e-5);
    // A bar that is no number is stored as 0.0; silent pairs too.
    EXPECT_EQ(controller->fourierBarsArray[1], 0.0);
    // The view draws the stored bars in reverse, so its last bar is stored bar 0.
    const auto& drawn = controller->visualizerFourier.lock()->_barsArray;
    ASSERT_EQ(drawn.size(), 64u);
    EXPECT_EQ(drawn.back(), controller->fourierBarsArray[0]);
    bar->window()->close();
  }
}

TEST_F(DockBarVisualizerTest, ShortSpectraAndPitchesThatAreNoNumberAreSkipped) {
  const auto controller = openBar();
  // 127 values are too short for a spectrum, so the 64 bars keep their starting 0.5.
  controller->updateFourierVisualizer(std::vector<float>(127, 1.0f));
  EXPECT_EQ(controller->fourierBarsArray, std::vector<double>(64, 0.5));

  // The tone update maps a pitch through these limits, so they are filled first.
  controller->toneBinFreqUpperLimitArray = zentrel::toneBinFrequencyUpperLimits();
  // 22.5 Hz at level 0.25 lands in bar 2, with amplitude 0.25 × 8 = 2.0 at the starting gain of 8.
  controller->updateToneVisualizer(22.5f, 0.25f);
  const auto pair = controller->visualizerTone.lock()->_barNumAmpPair;
  EXPECT_EQ(pair.at("barNum"), 2);
  EXPECT_EQ(pair.at("barAmplitude"), 2.0);
  // A NaN pitch is ignored, so the view keeps the pair from the previous call.
  controller->updateToneVisualizer(std::numeric_limits<float>::quiet_NaN(), 0.5f);
  EXPECT_EQ(controller->visualizerTone.lock()->_barNumAmpPair, pair);
}

TEST_F(DockBarVisualizerTest, LevelsCarryTheGainFactor) {
  const auto controller = openBar();
  const struct {
    double gain;
    float expected;
  } cases[] = {{8.0, 2.0f}, {800.0, 200.0f}};
  for (const auto& row : cases) {
    controller->ruloFactor = row.gain;
    controller->updateAmplitudeVisualizer(0.25f);
    EXPECT_EQ(controller->visualizerAmplitude.lock()->_amplitude, row.expected);
  }
}

TEST_F(DockBarVisualizerTest, GainTimerFollowsTheLevelShown) {
  const auto controller = openBar();
  // Sets the shown level directly, so the next gain-timer tick samples 0.5 without any tap.
  controller->visualizerAmplitude.lock()->_amplitude = 0.5f;
  EXPECT_EQ(controller->ruloFactor, 8.0);
  // One 0.3 s tick appends the shown level to the 66-sample window and recomputes the gain from
  // its average.
  world.app.time.runFor(0.3);
  // One 0.5 among 65 zeros: average 0.
  EXPECT_EQ(controller->ruloFactor, 800.0);
  EXPECT_EQ(controller->rollingAveAmplitudeSampleArray.size(), 66u);
  EXPECT_EQ(controller->rollingAveAmplitudeSampleArray.back(), 0.5);

  // A window full of 0.87 with 0.87 shown gives a gain of 2.0 after one tick.
  controller->rollingAveAmplitudeSampleArray.assign(66, 0.87);
  controller->visualizerAmplitude.lock()->_amplitude = 0.87f;
  world.app.time.runFor(0.3);
  EXPECT_EQ(controller->ruloFactor, 2.0);

  // A level that cannot be averaged leaves the gain as it was.
  controller->updateAmplitudeVisualizer(std::numeric_limits<float>::infinity());
  world.app.time.runFor(0.3);
  EXPECT_EQ(controller->rollingAveAmplitudeSampleArray.back(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(controller->ruloFactor, 2.0);
}

// Fills the window with 66 × 0.5 while nothing is shown, so each tick pushes a 0 and drops the
// oldest sample.
TEST_F(DockBarVisualizerTest, GainTimerRestsWhileItsTicksWouldChangeNothingAndWakesForTheNextLevel) {
  const auto controller = openBar();
  controller->toneBinFreqUpperLimitArray = zentrel::toneBinFrequencyUpperLimits();
  controller->rollingAveAmplitudeSampleArray.assign(66, 0.5);
  // 65 ticks leave one 0.5 in the window; the extra 0.15 s puts the clock between ticks, so the
  // next 0.3 s crosses exactly one more tick.
  world.app.time.runFor(65 * 0.3 + 0.15);
  ASSERT_TRUE(controller->rollingAveAmplitudeTimer->isValid()) << "one 0.5 is still among the samples";
  world.app.time.runFor(0.3);
  // Once every sample is 0 and nothing is shown, further ticks would change nothing, so the timer
  // invalidates itself; the gain is then 800.
  EXPECT_FALSE(controller->rollingAveAmplitudeTimer->isValid());
  EXPECT_EQ(controller->rollingAveAmplitudeSampleArray, std::vector<double>(66, 0.0));
  EXPECT_EQ(controller->ruloFactor, 800.0);

  const struct {
    const char* name;
    std::function<void()> showSomethingNew;
  } wakers[] = {
      {"a level", [&] { controller->updateAmplitudeVisualizer(0.25f); }},
      {"a pitch", [&] { controller->updateToneVisualizer(440.0f, 0.25f); }},
      {"another visualizer", [&] { defaults().setString("Tone", "dockVisualizer"); }},
  };
  // Each waker first zeroes the shown level, the tone pair and the window, and runs one tick so
  // that the timer rests; then showing something new must restart it.
  for (const auto& waker : wakers) {
    controller->visualizerAmplitude.lock()->_amplitude = 0.0f;
    controller->visualizerTone.lock()->_barNumAmpPair.clear();
    controller->rollingAveAmplitudeSampleArray.assign(66, 0.0);
    world.app.time.runFor(0.3);
    ASSERT_FALSE(controller->rollingAveAmplitudeTimer->isValid()) << waker.name;
    waker.showSomethingNew();
    EXPECT_TRUE(controller->rollingAveAmplitudeTimer->isValid()) << waker.name;
  }
  // A pitch shown on the Tone view is sampled as well, so the next tick stores a non-zero value.
  controller->updateToneVisualizer(440.0f, 0.25f);
  world.app.time.runFor(0.3);
  EXPECT_NE(controller->rollingAveAmplitudeSampleArray.back(), 0.0) << "the pitch shown is sampled";
}

TEST_F(DockBarVisualizerTest, GainFollowsThePitchLevelWithTone) {
  // With Tone chosen, the timer samples the tone pair's "barAmplitude" rather than the amplitude
  // view.
  defaults().setString("Tone", "dockVisualizer");
  const auto controller = openBar();
  // A map without the amplitude counts as 0.
  controller->rollingAveAmplitudeSampleArray.assign(66, 0.3);
  world.app.time.runFor(0.3);
  EXPECT_EQ(controller->rollingAveAmplitudeSampleArray.back(), 0.0);

  controller->rollingAveAmplitudeSampleArray.assign(66, 0.3);
  // A window full of 0.3 with a shown tone amplitude of 0.3 gives a gain of 30.
  controller->visualizerTone.lock()->_barNumAmpPair = {{"barNum", 3}, {"barAmplitude", 0.3}};
  world.app.time.runFor(0.3);
  EXPECT_EQ(controller->ruloFactor, 30.0);
}

TEST_F(DockBarVisualizerTest, ProgressFillFollowsItsPreference) {
  const auto controller = openBar();
  // The progress fill starts disabled while "showProgressInDock" is unset, and follows each later
  // write at once.
  EXPECT_TRUE(controller->trackProgress.trackProgressVisualizerIsDisabled);
  defaults().setBool(true, "showProgressInDock");
  EXPECT_FALSE(controller->trackProgress.trackProgressVisualizerIsDisabled);
  defaults().setBool(false, "showProgressInDock");
  EXPECT_TRUE(controller->trackProgress.trackProgressVisualizerIsDisabled);
  // Turning the fill off also resets the drawn progress to 0.
  EXPECT_EQ(controller->visualizerTrackProgress.lock()->_progress, 0.0);
}

TEST_F(DockBarVisualizerTest, ForcesTheFirstBuiltInMicrophone) {
  const kit::AudioDevice usb{"usb", "USB Audio"};
  const kit::AudioDevice first{"mic-1", "Built-in Microphone"};
  const kit::AudioDevice second{"mic-2", "Built-in Microphone"};
  const struct {
    const char* name;
    bool force;
    std::vector<kit::AudioDevice> devices;
    std::vector<kit::AudioDevice> requests;
  } cases[] = {
      {"the first of two", true, {usb, first, second}, {first}},
      {"none by that name", true, {usb, {"x", "Built-in Microphone 2"}}, {}},
      {"no devices", true, {}, {}},
      {"not asked for", false, {usb, first}, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    defaults().setBool(row.force, "forceBuiltInMicInput");
    // The world's device factory reads `devices` when the bar asks for it, so replacing the fake
    // before opening takes effect; USB is the current default.
    world.devices = std::make_shared<testsupport::FakeAudioDeviceManager>(row.devices, usb);
    const auto controller = openBar();
    // defaultRequests records every default-input change the bar asked for, so an empty list means
    // it asked for none.
    EXPECT_EQ(world.devices->defaultRequests(), row.requests);
    bar->window()->close();
  }
}

TEST_F(DockBarVisualizerTest, ForcesTheMicrophoneAgainWhenTheDefaultInputChanges) {
  const kit::AudioDevice usb{"usb", "USB Audio"};
  const kit::AudioDevice mic{"mic", "Built-in Microphone"};
  defaults().setBool(true, "forceBuiltInMicInput");
  world.devices = std::make_shared<testsupport::FakeAudioDeviceManager>(std::vector{usb, mic}, usb);
  const auto controller = openBar();
  ASSERT_EQ(world.devices->defaultInputDevice(), mic);
  // Another program switching the default back to USB must make the bar force the microphone
  // again.
  world.devices->changeDefaultFromOutside(usb);
  EXPECT_EQ(world.devices->defaultInputDevice(), mic);
}

// With nothing to show the bar keeps no capture stream; each player notification makes a new tap,
// which must not reopen the stream either.
TEST_F(DockBarVisualizerTest, CapturesOnlyWhileAVisualizerListens) {
  // Sets the scripted player answer, posts Spotify's playback notification and runs pending work
  // so that the controller has handled it.
  const auto playbackChanged = [this](const char* state) {
    world.script.answers["getSpotifyPlayerStateAS"] = kit::ScriptValue::text(state);
    kit::DistributedNotificationCenter::defaultCenter().postNotificationName("com.spotify.client.PlaybackStateChanged");
    world.app.time.runPending();
  };
  const auto controller = openBar();
  world.app.time.runPending();
  ASSERT_TRUE(world.capture->isOpen());
  // Counting the opens shows that the new tap made for "Playing" reuses the open stream rather
  // than reopening it.
  const int opens = world.capture->openCount();
  playbackChanged("Playing");
  EXPECT_TRUE(world.capture->isOpen());
  EXPECT_EQ(world.capture->openCount(), opens);

  playbackChanged("Paused");
  // Paused with nothing to show closes the capture stream, while the engine keeps running.
  EXPECT_FALSE(world.capture->isOpen());
  EXPECT_TRUE(controller->engine->isRunning());

  defaults().setBool(true, "enableVisualizerAlwaysOn");
  // Always-on reopens the stream immediately; hiding the visualizer closes it only after pending
  // work runs.
  EXPECT_TRUE(world.capture->isOpen());
  defaults().setBool(false, "showDockVisualizer");
  world.app.time.runPending();
  EXPECT_FALSE(world.capture->isOpen());

  defaults().setBool(true, "showDockVisualizer");
  // Turning the visualizer back on must bring capture back, or the pushed tone could not reach the
  // amplitude view.
  world.pushTone(1024, 0.5);
  world.app.time.runPending();
  EXPECT_GT(controller->visualizerAmplitude.lock()->_amplitude, 0.0f);
}

TEST_F(DockBarVisualizerTest, AnEngineThatCannotStartLeavesTheBarWorking) {
  // Set before opening, so the capture source made for this bar refuses to open with this error.
  world.captureFailure = kit::AudioError{kit::AudioError::Code::deviceUnavailable, "Connection refused"};
  const auto controller = openBar();
  EXPECT_FALSE(controller->engine->isRunning());
  // The tap is still made; it has nothing to analyse.
  EXPECT_EQ(shown(*controller), (Shown{true, false, false}));
  EXPECT_TRUE(controller->amplitudeVisualizerTracker);
  // The source that failed to open accepts no buffer.
  EXPECT_FALSE(world.capture->push(kit::AudioBuffer({48000.0, 2}, 1024)));
}

class DockBarWithoutInputTest : public DockBarVisualizerTest {
 protected:
  // Passes false so that DockBarWorld's capture factory returns no source.
  DockBarWithoutInputTest() : DockBarVisualizerTest(false) {}
};

TEST_F(DockBarWithoutInputTest, WorksWithoutAnalysis) {
  const auto controller = openBar();
  // Without input there is no mic and no silence object, and the engine never runs.
  EXPECT_FALSE(controller->mic);
  EXPECT_FALSE(controller->silence);
  EXPECT_FALSE(controller->engine->isRunning());
  // The views still follow the choice; no tap is made.
  EXPECT_EQ(shown(*controller), (Shown{true, false, false}));
  EXPECT_FALSE(controller->amplitudeVisualizerTracker);
  // Switching to Tone shows its view but still makes no tap.
  defaults().setString("Tone", "dockVisualizer");
  EXPECT_EQ(shown(*controller), (Shown{false, false, true}));
  EXPECT_FALSE(controller->toneTracker);
}

}  // namespace
