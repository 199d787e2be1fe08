/*
 * Runs the bar over the Dock that every placement shares. The constructor builds an audio graph
 * that pulls the input through a silent fader. viewDidAppear registers the placement's observers
 * first, then the shared notification table, the input-device watch and the preference keys; each
 * block holds the controller weakly and forwards to handle, forceBuiltInMic or dispatchPreference.
 * updateVisualizer turns the preferences into one running tap, whose results are posted to the
 * main queue and drawn. A 0.3 s timer keeps the gain ruloFactor in step with the levels drawn, and
 * it rests while nothing changes.
 */
#include "app/ViewControllers/DockBarViewController.h"

#include <algorithm>
#include <cmath>

#include "app/Global/PlayerNotifications.h"
#include "app/Visualizers/ZVVisualizerAmplitude.h"
#include "app/Visualizers/ZVVisualizerFourier.h"
#include "app/Visualizers/ZVVisualizerTone.h"
#include "app/Visualizers/ZVVisualizerTrackProgress.h"
#include "kit/appkit/Application.h"
#include "kit/audio/AudioLog.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/Workspace.h"

namespace zentrel {
namespace {

using Event = DockBarViewController::Event;

// Compared exactly against each input device's name in forceBuiltInMic.
constexpr const char* builtInMicrophone = "Built-in Microphone";
// The dockIconImage value that shows the album art; any other value passes null to
// setApplicationIconImage.
constexpr const char* albumArtIcon = "Current Album Art";
constexpr const char* dockArtworkTag = "dock";
// A player may hand over a new cover late, so the icon is set once more after this delay.
constexpr kit::TimeInterval dockIconRetryDelay = 1.0;
// The gain timer's period: with 66 samples the rolling average spans 66 × 0.3 = 19.8 seconds.
constexpr kit::TimeInterval gainInterval = 0.3;

// Frame counts handed to the taps; the spectrum tap reads 4096 frames but only its first
// spectrumValuesRead values are used.
constexpr std::size_t amplitudeTapFrames = 1024;
constexpr std::size_t spectrumTapFrames = 4096;
constexpr std::size_t pitchTapFrames = 4096;
// The spectrum bars combine pairs of the tap's lowest bins.
constexpr std::size_t spectrumValuesRead = 2 * fourierBarCount;

// These are functions, not references, so the constexpr table below can name a center without
// evaluating it; each center is looked up only when observers are registered.
kit::NotificationCenter& defaultCenter() { return kit::NotificationCenter::defaultCenter(); }
kit::NotificationCenter& workspaceCenter() { return kit::Workspace::shared().notificationCenter(); }
kit::NotificationCenter& distributedCenter() { return kit::DistributedNotificationCenter::defaultCenter(); }

// The shared block observers, in the order they are registered; each acts only when its
// condition holds. `edge` is the bar's own Dock edge.
struct EventObserver {
  kit::NotificationCenter& (*center)();
  const char* name;
  Event event;
  // Tested when each notification arrives, so currentPlayer() and dockPosition() are read at that
  // moment, not at registration.
  bool (*acts)(const kit::Notification& notification, const char* edge);
};
// A termination acts only while a player is still current, and a screen change acts only when the
// Dock sits on this bar's own edge, so the bars on the other edges ignore it.
constexpr EventObserver eventObservers[] = {
    {workspaceCenter, kit::workspaceDidLaunchApplicationNotification, Event::playerLaunched,
     [](const kit::Notification& notification, const char*) { return concernsPlayer(notification); }},
    {workspaceCenter, kit::workspaceDidTerminateApplicationNotification, Event::playerTerminated,
     [](const kit::Notification& notification, const char*) {
       return concernsPlayer(notification) && currentPlayer() != "none";
     }},
    {distributedCenter, musicPlayerInfoNotification, Event::musicPlayerInfo,
     [](const kit::Notification&, const char*) { return currentPlayer() == "Apple Music"; }},
    {distributedCenter, spotifyPlaybackStateNotification, Event::spotifyPlaybackState,
     [](const kit::Notification&, const char*) { return currentPlayer() == "Spotify"; }},
    {defaultCenter, kit::applicationDidChangeScreenParametersNotification, Event::screenParameters,
     [](const kit::Notification&, const char* edge) { return dockPosition() == edge; }},
};

// The three visualizers, in the order they are stopped and hidden.
struct Visualizer {
  // Compared with the dockVisualizer preference to find the visualizer that is kept.
  const char* name;
  // Null until the first selection creates the tap, and also when there is no mic.
  kit::AnalysisTap* (*tap)(DockBarViewController& controller);
  std::shared_ptr<kit::View> (*view)(DockBarViewController& controller);
};
constexpr Visualizer visualizers[] = {
    {"Amplitude", [](DockBarViewController& c) -> kit::AnalysisTap* { return c.amplitudeVisualizerTracker.get(); },
     [](DockBarViewController& c) -> std::shared_ptr<kit::View> { return c.visualizerAmplitude.lock(); }},
    {"Fourier", [](DockBarViewController& c) -> kit::AnalysisTap* { return c.fourierTracker.get(); },
     [](DockBarViewController& c) -> std::shared_ptr<kit::View> { return c.visualizerFourier.lock(); }},
    {"Tone", [](DockBarViewController& c) -> kit::AnalysisTap* { return c.toneTracker.get(); },
     [](DockBarViewController& c) -> std::shared_ptr<kit::View> { return c.visualizerTone.lock(); }},
};

// The outlets are weak, so a view may already be gone; a null view is skipped.
void setHidden(const std::shared_ptr<kit::View>& view, bool hidden) {
  if (view) view->setHidden(hidden);
}

}  // namespace

// Members are built in declaration order, so barPlacement comes last; the initialisers before it
// read the parameter, never the member.
DockBarViewController::DockBarViewController(const Placement& placement)
    : dockTint(placement.edge),
      albumInfo(currentTrackInfo()),
      audioDeviceManager(kit::AudioDeviceManager::create()),
      engine(std::make_unique<kit::AudioEngine>()),
      callbackQueue(&kit::DispatchQueue::main()),
      barPlacement(placement) {
  // With no sound input the mic is null, and every later step that needs the graph returns early.
  mic = engine->inputNode();
  if (mic) {
    // Zero gain lets the engine pull the input for the taps while nothing is heard.
    silence = std::make_shared<kit::Fader>(mic, 0.0f);
    engine->setOutput(silence);
  }
  // Applied at construction and again whenever the default input changes (see viewDidAppear).
  forceBuiltInMic();
}

DockBarViewController::~DockBarViewController() {
  // Invalidates the timer so the run loop stops firing it; its block holds the controller only
  // weakly.
  if (rollingAveAmplitudeTimer) rollingAveAmplitudeTimer->invalidate();
}

void DockBarViewController::prepareLoadedView() {
  if (auto effectView = visualizerVisualEffectView.lock()) effectView->setAppearance(kit::appearanceNameVibrantDark);
  // Reads the current track's duration and position before the fraction is stored from them.
  storeTrackTiming(currentTrackInfo().duration);
  DockTrackProgress::storeProgressFraction();
}

void DockBarViewController::observe(kit::NotificationCenter& center, const kit::NotificationName& name,
                                    kit::NotificationCenter::Block block) {
  // The center is kept with its token so viewWillDisappear removes each observer from the center
  // it was added to.
  blockObservers.emplace_back(&center, center.addObserverForName(name, nullptr, std::move(block)));
}

void DockBarViewController::viewDidAppear() {
  // The placement's observers come first, then the shared table, the input-device watch and the
  // preference keys.
  kit::ViewController::viewDidAppear();
  observePlacementNotifications();
  const auto self = weakSelf();
  for (const auto& observer : eventObservers) {
    observe(observer.center(), observer.name,
            [self, event = observer.event, acts = observer.acts, edge = barPlacement.edge](const kit::Notification& n) {
              const auto controller = self.lock();
              if (controller && acts(n, edge)) controller->handle(event);
            });
  }
  observe(defaultCenter(), kit::AudioDeviceManager::defaultInputDeviceChangedNotification,
          [self](const kit::Notification&) {
            if (const auto controller = self.lock()) controller->forceBuiltInMic();
          });
  auto& defaults = kit::UserDefaults::standard();
  for (const char* key : observedKeys()) {
    // One observer per key the placement lists; each change goes through observeValueForKeyPath to
    // the placement's table.
    keyObservers.push_back(defaults.addObserver(key, [self](const std::string& keyPath) {
      if (const auto controller = self.lock()) controller->observeValueForKeyPath(keyPath);
    }));
  }
}

void DockBarViewController::viewWillDisappear() {
  kit::ViewController::viewWillDisappear();
  dockWindowShown = false;
  // Every observer added in viewDidAppear is removed, so a later appearance registers them afresh
  // without duplicates.
  for (const auto& [center, token] : blockObservers) center->removeObserver(token);
  blockObservers.clear();
  auto& defaults = kit::UserDefaults::standard();
  for (const auto& token : keyObservers) defaults.removeObserver(token);
  keyObservers.clear();
  invalidatePlacementTimers();
  if (trackProgress.trackProgressTimerIsRunning && trackProgress.trackProgressTimer)
    trackProgress.trackProgressTimer->invalidate();
  // Clearing the resting flag afterwards means wakeRollingAveAmplitudeTimer does nothing until
  // startRollingAveAmplitudeTimer is called again.
  if (rollingAveAmplitudeTimer) rollingAveAmplitudeTimer->invalidate();
  rollingAveAmplitudeTimerIsResting = false;
  engine->stop();
}

void DockBarViewController::observeValueForKeyPath(const std::string& keyPath) { dispatchPreference(keyPath); }

void DockBarViewController::updateTrackInfo() {
  // Order matters: the timing is stored before the placement's refreshTrackView, and the fraction
  // after it, as both read the timing.
  albumInfo = currentTrackInfo();
  storeTrackTiming(albumInfo.duration);
  refreshTrackView();
  DockTrackProgress::storeProgressFraction();
  updateDockIcon();
}

void DockBarViewController::storeTrackTiming(double duration) {
  trackDuration = duration;
  // The position is read together with the duration so that the two belong to the same moment.
  trackPosition = currentTrackPosition();
}

void DockBarViewController::updateDockIcon() {
  auto& defaults = kit::UserDefaults::standard();
  // With showDockIcon off the icon is left untouched entirely.
  if (!defaults.boolForKey("showDockIcon")) return;
  auto& application = kit::Application::shared();
  if (defaults.stringForKey("dockIconImage") != albumArtIcon) {
    application.setApplicationIconImage(nullptr);
    return;
  }
  // The icon is set now, then once more after dockIconRetryDelay with whatever artwork is current
  // by then.
  application.setApplicationIconImage(currentArtwork(dockArtworkTag));
  // Holds the controller until it has run, as the refreshes scheduled by the bar all do.
  kit::DispatchQueue::main().asyncAfter(dockIconRetryDelay, [keepAlive = shared_from_this()] {
    kit::Application::shared().setApplicationIconImage(currentArtwork(dockArtworkTag));
  });
}

void DockBarViewController::updateDockTint() {
  dockTint.updateDockTint(dockAreaView, visualizerEmergency, visualizerKITT);
}

void DockBarViewController::updateTrackProgressDirection() { trackProgress.updateTrackProgressDirection(); }

void DockBarViewController::updateTrackProgressColor() { trackProgress.updateTrackProgressColor(); }

void DockBarViewController::updateTrackProgressVisualizer() {
  trackProgress.updateTrackProgressVisualizer(visualizerTrackProgress);
}

void DockBarViewController::startTrackProgressTimer() {
  // The progress timer's block holds the controller weakly, so a released controller is never
  // updated.
  trackProgress.startTrackProgressTimer([self = weakSelf()] {
    if (const auto controller = self.lock()) controller->updateProgress();
  });
}

void DockBarViewController::updateProgress() { trackProgress.updateProgress(visualizerTrackProgress); }

void DockBarViewController::startAudioEngine() {
  // Without a mic there is no graph to start.
  if (!mic) return;
  // A start failure is only logged, at the placement's source path and line; it is not retried.
  if (const auto error = engine->start())
    kit::log(error->description(), kit::generalLog, kit::LogLevel::info, barPlacement.sourcePath, "startAudioEngine()",
             barPlacement.engineStartLogLine);
}

void DockBarViewController::forceBuiltInMic() {
  // Nothing happens when the preference is off or no device manager was created.
  if (!kit::UserDefaults::standard().boolForKey("forceBuiltInMicInput") || !audioDeviceManager) return;
  for (const auto& device : audioDeviceManager->allInputDevices()) {
    if (device.name != builtInMicrophone) continue;
    // A refusal leaves the default input as it was, silently.
    (void)audioDeviceManager->setDefaultInputDevice(device);
    return;
  }
}

void DockBarViewController::updateVisualizer() {
  // Each visualizer update wakes the gain timer in case a new level is about to be shown.
  wakeRollingAveAmplitudeTimer();
  auto& defaults = kit::UserDefaults::standard();
  if (defaults.boolForKey("showProgressInDock")) {
    trackProgress.trackProgressVisualizerIsDisabled = false;
    updateTrackProgressVisualizer();
  } else {
    if (const auto fill = visualizerTrackProgress.lock()) {
      // The fill is zeroed and redrawn before the disabled flag is set, so the last progress drawn
      // does not stay on screen.
      fill->_progress = 0.0;
      fill->display();
    }
    trackProgress.trackProgressVisualizerIsDisabled = true;
  }

  // E.g. a paused player with enableVisualizerAlwaysOn off stops every tap and hides every view; a
  // missing dockVisualizer value leaves things as they are.
  if (!defaults.boolForKey("showDockVisualizer") ||
      (playerState() != "Playing" && !defaults.boolForKey("enableVisualizerAlwaysOn"))) {
    deactivateVisualizers(false);
    return;
  }
  if (const auto selected = defaults.stringForKey("dockVisualizer")) selectVisualizer(*selected);
}

// Shows the named view, stops and hides the others, then replaces that visualizer's tap with a new
// one; an unknown name does nothing. The view is shown even when there is no mic to feed it.
void DockBarViewController::selectVisualizer(const std::string& name) {
  const auto self = weakSelf();
  if (name == "Amplitude") {
    setHidden(visualizerAmplitude.lock(), false);
    deactivateVisualizers(true);
    if (!mic) return;
    // The tap reports on callbackQueue; each level is posted again to the main queue and dropped
    // once the controller is gone.
    amplitudeVisualizerTracker = std::make_unique<kit::AmplitudeTap>(
        mic, amplitudeTapFrames, *callbackQueue, [self](float level) {
          kit::DispatchQueue::main().async([self, level] {
            if (const auto controller = self.lock()) controller->updateAmplitudeVisualizer(level);
          });
        });
    amplitudeVisualizerTracker->start();
  } else if (name == "Fourier") {
    setHidden(visualizerFourier.lock(), false);
    deactivateVisualizers(true);
    *barPlacement.fourierBarSize = static_cast<double>(barPlacement.extentAlongDock() / 64);
    if (!mic) return;
    fourierTracker = std::make_unique<kit::FFTTap>(
        mic, spectrumTapFrames, *callbackQueue, [self](const std::vector<float>& values) {
          kit::DispatchQueue::main().async([self, values] {
            if (const auto controller = self.lock()) controller->updateFourierVisualizer(values);
          });
        });
    fourierTracker->start();
  } else if (name == "Tone") {
    setHidden(visualizerTone.lock(), false);
    deactivateVisualizers(true);
    *barPlacement.toneBarSize = static_cast<double>(barPlacement.extentAlongDock() / 64);
    // Recomputed on every selection; toneBarNumber reads these limits for each pitch.
    toneBinFreqUpperLimitArray = toneBinFrequencyUpperLimits();
    if (!mic) return;
    toneTracker = std::make_unique<kit::PitchTap>(
        mic, pitchTapFrames, [self](const std::vector<float>& pitch, const std::vector<float>& amplitude) {
          kit::DispatchQueue::main().async([self, pitch, amplitude] {
            const auto controller = self.lock();
            if (!controller || pitch.empty() || amplitude.empty()) return;
            controller->updateToneVisualizer(pitch.front(), amplitude.front());
          });
        });
    toneTracker->start();
  }
}

void DockBarViewController::deactivateVisualizers(bool keepSelected) {
  // The kept visualizer is the one that matches the preference, read again on each pass; every
  // other one is stopped and hidden.
  if (keepSelected) {
    for (const auto& visualizer : visualizers) {
      if (kit::UserDefaults::standard().stringForKey("dockVisualizer") == visualizer.name) continue;
      if (auto* tap = visualizer.tap(*this)) tap->stop();
      setHidden(visualizer.view(*this), true);
    }
    return;
  }
  // Without a kept visualizer all taps are stopped first, then all views are hidden.
  for (const auto& visualizer : visualizers)
    if (auto* tap = visualizer.tap(*this)) tap->stop();
  for (const auto& visualizer : visualizers) setHidden(visualizer.view(*this), true);
}

void DockBarViewController::updateAmplitudeVisualizer(float level) {
  const auto view = visualizerAmplitude.lock();
  if (!view) return;
  wakeRollingAveAmplitudeTimer();
  // The level drawn already carries the gain, and updateRuloFactor averages these drawn levels.
  view->_amplitude = static_cast<float>(ruloFactor) * level;
  view->display();
}

void DockBarViewController::updateFourierVisualizer(const std::vector<float>& values) {
  // Fewer than 128 values are ignored, leaving the previous bars in place.
  if (values.size() < spectrumValuesRead) return;
  for (std::size_t j = 0; j < fourierBarCount; ++j)
    fourierBarsArray[j] = fourierBarLength(values[2 * j], values[2 * j + 1], FFTSize, barPlacement.spectrumScale);
  const auto view = visualizerFourier.lock();
  if (!view) return;
  // The view draws the highest frequency pair first.
  view->_barsArray.assign(fourierBarsArray.rbegin(), fourierBarsArray.rend());
  view->display();
}

void DockBarViewController::updateToneVisualizer(float pitch, float amplitude) {
  // A pitch that is no number is dropped here, so toneBarNumber's fallback is never reached.
  if (std::isnan(pitch)) return;
  const auto view = visualizerTone.lock();
  if (!view) return;
  wakeRollingAveAmplitudeTimer();
  // barNum is 1 to 64; the amplitude carries the current gain, as in the amplitude view.
  view->_barNumAmpPair = {{"barNum", toneBarNumber(pitch, toneBinFreqUpperLimitArray)},
                          {"barAmplitude", ruloFactor * static_cast<double>(amplitude)}};
  view->display();
}

void DockBarViewController::startRollingAveAmplitudeTimer() {
  // The timer runs every gainInterval and sets rollingAveAmplitudeTimerIsRunning.
  startRepeatingTimer(&DockBarViewController::updateRuloFactor, &DockBarViewController::rollingAveAmplitudeTimer,
                      &DockBarViewController::rollingAveAmplitudeTimerIsRunning, gainInterval);
}

void DockBarViewController::updateRuloFactor() {
  // Dropping the oldest sample before the push keeps exactly rollingAverageLength samples.
  rollingAveAmplitudeSampleArray.erase(rollingAveAmplitudeSampleArray.begin());
  double shown = 0.0;
  // With any visualizer but Tone, the sample is the amplitude view's last level.
  if (kit::UserDefaults::standard().stringForKey("dockVisualizer") == "Tone") {
    if (const auto view = visualizerTone.lock()) {
      const auto amplitude = view->_barNumAmpPair.find("barAmplitude");
      if (amplitude != view->_barNumAmpPair.end()) shown = amplitude->second;
    }
  } else if (const auto view = visualizerAmplitude.lock()) {
    shown = static_cast<double>(view->_amplitude);
  }
  rollingAveAmplitudeSampleArray.push_back(shown);
  // E.g. 66 samples of 0.3 sum to 19.8, which gives 30 percent and a factor of 30.0; a level
  // outside every row gives 1.0.
  if (const auto average = rollingAveragePercent(rollingAveAmplitudeSampleArray))
    ruloFactor = ruloFactorForAverage(*average);
  // Once every sample is the level shown, further ticks change nothing until another level is
  // shown or another visualizer chosen; resting until then spares the program three wake-ups a
  // second whenever nothing is analysed.
  if (std::all_of(rollingAveAmplitudeSampleArray.begin(), rollingAveAmplitudeSampleArray.end(),
                  [shown](double sample) { return sample == shown; })) {
    // Called only from this timer's tick, so the timer exists here.
    rollingAveAmplitudeTimer->invalidate();
    rollingAveAmplitudeTimerIsResting = true;
  }
}

void DockBarViewController::wakeRollingAveAmplitudeTimer() {
  // Only a resting timer is restarted, so repeated wakes never create a second timer.
  if (!rollingAveAmplitudeTimerIsResting) return;
  rollingAveAmplitudeTimerIsResting = false;
  startRollingAveAmplitudeTimer();
}

std::string_view DockBarViewController::dockEdge() const { return barPlacement.edge; }

}  // namespace zentrel
