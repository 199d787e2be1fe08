#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Global/Global.h"
#include "app/ViewControllers/DockBarAnalysis.h"
#include "app/ViewControllers/DockTint.h"
#include "app/ViewControllers/DockTrackProgress.h"
#include "kit/appkit/ViewController.h"
#include "kit/appkit/VisualEffectView.h"
#include "kit/audio/AmplitudeTap.h"
#include "kit/audio/AudioDeviceManager.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/FFTTap.h"
#include "kit/audio/Fader.h"
#include "kit/audio/PitchTap.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"

namespace zentrel {

class ZVVisualizerAmplitude;
class ZVVisualizerEmergency;
class ZVVisualizerFourier;
class ZVVisualizerKITT;
class ZVVisualizerTone;
class ZVVisualizerTrackProgress;

// What the bar controllers share on every Dock edge: the window's content over the Dock, its
// audio analysis and visualizers, the tint and progress fill of the Dock area, and the track
// refresh with the album art on the Dock icon. The placements add their own observers, preference
// and notification tables and window placement.
//
// Created only by the storyboard, as a shared object; main thread only. Observer blocks hold the
// controller weakly and are removed when the view disappears; the delayed refreshes hold it
// strongly until they have run.
class DockBarViewController : public kit::ViewController {
 public:
  // "bottom", "left" or "right": the Dock edge this bar was made for.
  std::string_view dockEdge() const;

  // The notifications the controller answers, each with the placement's own list of operations.
  enum class Event { playerLaunched, playerTerminated, musicPlayerInfo, spotifyPlaybackState, screenParameters };

  ~DockBarViewController() override;

  void viewDidAppear() override;
  void viewWillDisappear() override;
  // A change of an observed preference key; keys outside the placement's table do nothing.
  void observeValueForKeyPath(const std::string& keyPath);

  // Places the window over the Dock edge, or hides the view while the Dock is hidden.
  virtual void updateWindowFrame() = 0;
  // albumInfo, the shared track timing and the album art on the Dock icon.
  void updateTrackInfo();

  // The Dock area's tint and progress fill.
  void updateDockTint();
  void updateTrackProgressDirection();
  void updateTrackProgressColor();
  void updateTrackProgressVisualizer();
  void startTrackProgressTimer();
  void updateProgress();

  // The audio analysis.
  void startAudioEngine();
  void forceBuiltInMic();
  void updateVisualizer();
  void deactivateVisualizers(bool keepSelected);
  void updateAmplitudeVisualizer(float level);
  void updateFourierVisualizer(const std::vector<float>& values);
  void updateToneVisualizer(float pitch, float amplitude);
  void startRollingAveAmplitudeTimer();
  void updateRuloFactor();
  void wakeRollingAveAmplitudeTimer();

  // Outlets, connected by the storyboard.
  std::weak_ptr<kit::View> dockAreaView;
  std::weak_ptr<kit::VisualEffectView> visualizerVisualEffectView;
  std::weak_ptr<ZVVisualizerAmplitude> visualizerAmplitude;
  std::weak_ptr<ZVVisualizerFourier> visualizerFourier;
  std::weak_ptr<ZVVisualizerTone> visualizerTone;
  std::weak_ptr<ZVVisualizerTrackProgress> visualizerTrackProgress;
  std::weak_ptr<ZVVisualizerEmergency> visualizerEmergency;
  std::weak_ptr<ZVVisualizerKITT> visualizerKITT;

  DockTint dockTint;
  DockTrackProgress trackProgress;
  bool rollingAveAmplitudeTimerIsRunning = false;
  TrackInfo albumInfo;
  double ruloFactor = 8.0;
  // The last levels shown, oldest first; always rollingAverageLength of them.
  std::vector<double> rollingAveAmplitudeSampleArray = std::vector<double>(rollingAverageLength, 0.0);
  std::shared_ptr<kit::Timer> rollingAveAmplitudeTimer;
  // Set while the gain timer rests because its ticks would change nothing (see updateRuloFactor).
  bool rollingAveAmplitudeTimerIsResting = false;

  // The audio graph: the input pulled through a silent fader, so it is analysed and never heard.
  // Without a sound input there is no mic and no graph.
  const std::shared_ptr<kit::AudioDeviceManager> audioDeviceManager;
  const std::unique_ptr<kit::AudioEngine> engine;
  std::shared_ptr<kit::AudioNode> mic;
  kit::DispatchQueue* callbackQueue = nullptr;
  std::shared_ptr<kit::Fader> silence;
  std::unique_ptr<kit::AmplitudeTap> amplitudeVisualizerTracker;
  std::unique_ptr<kit::FFTTap> fourierTracker;
  std::unique_ptr<kit::PitchTap> toneTracker;
  static constexpr int FFTSize = 128;
  std::vector<double> fourierBarsArray = std::vector<double>(fourierBarCount, 0.5);
  std::array<double, toneBarCount> toneBinFreqUpperLimitArray{};

 protected:
  // What tells the placements apart, beyond their own tables.
  struct Placement {
    // "bottom", "left" or "right": the edge whose screen changes this bar follows.
    const char* edge;
    // The spectrum bars' length scale.
    double spectrumScale;
    // The bar sizes of the spectrum and pitch views: the screen's extent along the Dock, over 64.
    double* fourierBarSize;
    double* toneBarSize;
    std::int64_t (*extentAlongDock)();
    // Where an engine start failure is logged from.
    const char* sourcePath;
    int engineStartLogLine;
  };

  explicit DockBarViewController(const Placement& placement);

  const Placement& placement() const { return barPlacement; }

  // Appearance of the visualizer host and the track timing: the first steps of every view load.
  void prepareLoadedView();
  void observe(kit::NotificationCenter& center, const kit::NotificationName& name,
               kit::NotificationCenter::Block block);

  // The placement's tables.
  virtual std::span<const char* const> observedKeys() const = 0;
  virtual void dispatchPreference(const std::string& keyPath) = 0;
  virtual void handle(Event event) = 0;
  // Observers that a placement registers before the shared ones.
  virtual void observePlacementNotifications() {}
  // Runs inside the track refresh, after the timing is stored and before the fraction.
  virtual void refreshTrackView() {}
  // Timers of the placement, invalidated at disappearance before the shared ones.
  virtual void invalidatePlacementTimers() {}

  // A repeating timer on the main run loop in the common modes, so it also fires while a control
  // is tracked; it runs `selector` while the controller lives. It replaces the timer `timer` held
  // without invalidating it, and sets `isRunning`.
  template <class Controller>
  void startRepeatingTimer(void (Controller::*selector)(), std::shared_ptr<kit::Timer> Controller::*timer,
                           bool Controller::*isRunning, kit::TimeInterval interval) {
    auto& controller = static_cast<Controller&>(*this);
    const std::weak_ptr<Controller> target = std::static_pointer_cast<Controller>(shared_from_this());
    controller.*timer = kit::Timer::timerWithTimeInterval(interval, true, [target, selector](kit::Timer&) {
      if (const auto alive = target.lock()) ((*alive).*selector)();
    });
    kit::RunLoop::main().addTimer(controller.*timer, kit::TimerMode::Common);
    controller.*isRunning = true;
  }

  std::weak_ptr<DockBarViewController> weakSelf() {
    return std::static_pointer_cast<DockBarViewController>(shared_from_this());
  }

 private:
  void storeTrackTiming(double duration);
  void updateDockIcon();
  void selectVisualizer(const std::string& name);

  const Placement barPlacement;
  std::vector<std::pair<kit::NotificationCenter*, kit::ObserverToken>> blockObservers;
  std::vector<kit::ObserverToken> keyObservers;
};

}  // namespace zentrel
