#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Timer.h"
#include "kit/quartz/Color.h"

namespace zentrel {

class ZVVisualizerTrackProgress;

// The program's progress clock and the Dock-area progress fill of one bar controller, which owns
// one of these and passes its fill outlet in. Main thread only.
class DockTrackProgress {
 public:
  DockTrackProgress() = default;
  ~DockTrackProgress();
  DockTrackProgress(const DockTrackProgress&) = delete;
  DockTrackProgress& operator=(const DockTrackProgress&) = delete;

  // (Re)starts the repeating timer, every 0.5 s for the streaming client and 1.0 s otherwise, in
  // the common modes. `updateProgress` is the controller's tick; it keeps what it captures alive
  // until the timer is invalidated, as a timer keeps its target.
  void startTrackProgressTimer(std::function<void()> updateProgress);
  // The shared fraction from the shared position and duration; 0 without a duration.
  static void storeProgressFraction();
  // One tick: the shared position and fraction, "Track Progress Update", then the fill.
  void updateProgress(const std::weak_ptr<ZVVisualizerTrackProgress>& visualizerTrackProgress);
  // Read "progressInDockDirection" and "progressInDockColor"; the next update shows them.
  void updateTrackProgressDirection();
  void updateTrackProgressColor();
  void updateTrackProgressVisualizer(const std::weak_ptr<ZVVisualizerTrackProgress>& visualizerTrackProgress);

  std::shared_ptr<kit::Timer> trackProgressTimer;
  bool trackProgressTimerIsRunning = false;
  bool trackProgressVisualizerIsDisabled = true;
  std::string trackProgressVisualizerDirection = "long";
  kit::Color trackProgressVisualizerColor = kit::Color::systemGreenColor();
  bool trackProgressVisualizerColorCycle = false;
  double progressInDockDynamicHue = 0.0;
};

}  // namespace zentrel
