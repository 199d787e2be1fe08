/*
 * Runs the program's playback-progress clock and draws the Dock-area progress fill.
 * startTrackProgressTimer replaces any running timer with a repeating one on the main run loop
 * that calls the controller's tick. updateProgress reads the player position into the shared
 * trackPosition and derives the shared fraction. It then posts the update notification for other
 * listeners and redraws the fill. Direction and colour are read from preferences into members, and
 * the fill applies them on its following redraws.
 */
#include "app/ViewControllers/DockTrackProgress.h"

#include <cmath>

#include "app/Global/Global.h"
#include "app/Global/NamedColors.h"
#include "app/Visualizers/ZVVisualizerTrackProgress.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"

namespace zentrel {

namespace {

// "Spotify" is polled every 0.5 s; every other player is polled every 1.0 s.
constexpr kit::TimeInterval streamingInterval = 0.5;
constexpr kit::TimeInterval defaultInterval = 1.0;
constexpr double fillAlpha = 0.7;
// Any progress along the Dock shows at least this share of its length.
constexpr double minimumLongFill = 0.0125;
// Across the Dock the fill never covers the whole thickness.
constexpr double shortFillScale = 0.9;
// 400 updates make one turn of the hue.
constexpr double hueStep = 0.0025;

}  // namespace

// Stops the repeating timer, which otherwise keeps firing and keeps its captured tick alive.
DockTrackProgress::~DockTrackProgress() {
  if (trackProgressTimer) trackProgressTimer->invalidate();
}

void DockTrackProgress::startTrackProgressTimer(std::function<void()> updateProgress) {
  // Invalidates the old timer first, so that at most one timer drives the tick.
  if (trackProgressTimerIsRunning) {
    trackProgressTimer->invalidate();
    trackProgressTimerIsRunning = false;
  }
  const kit::TimeInterval interval = currentPlayer() == "Spotify" ? streamingInterval : defaultInterval;
  trackProgressTimerInterval = interval;
  trackProgressTimer = kit::Timer::timerWithTimeInterval(
      interval, true, [tick = std::move(updateProgress)](kit::Timer&) { tick(); });
  // Common modes keep the timer firing while the run loop tracks menus or drags.
  kit::RunLoop::main().addTimer(trackProgressTimer, kit::TimerMode::Common);
  trackProgressTimerIsRunning = true;
}

// Not clamped: a position past the duration fills beyond the view, which clips it.
void DockTrackProgress::storeProgressFraction() {
  const double duration = trackDuration.value_or(0.0);
  // Example: a position of 45 s in a 180 s track gives 0.25; a missing or zero duration gives 0
  // instead of a division by zero.
  trackProgressFraction = duration == 0.0 ? 0.0 : trackPosition.value_or(0.0) / duration;
}

void DockTrackProgress::updateProgress(const std::weak_ptr<ZVVisualizerTrackProgress>& visualizerTrackProgress) {
  // The fraction is stored before the notification goes out, so listeners read this tick's value.
  trackPosition = currentTrackPosition();
  storeProgressFraction();
  kit::NotificationCenter::defaultCenter().postNotificationName(trackProgressUpdateNotification);
  updateTrackProgressVisualizer(visualizerTrackProgress);
}

void DockTrackProgress::updateTrackProgressDirection() {
  const auto direction = kit::UserDefaults::standard().stringForKey("progressInDockDirection");
  // Anything other than "Longways", including a missing key, gives "short".
  trackProgressVisualizerDirection = direction == "Longways" ? "long" : "short";
}

void DockTrackProgress::updateTrackProgressColor() {
  const auto name = kit::UserDefaults::standard().stringForKey("progressInDockColor");
  // Cycling is on only for the exact name "Cycle Color"; a missing key turns it off.
  trackProgressVisualizerColorCycle = name == "Cycle Color";
  if (!name) return;
  // An unknown name leaves the previous fill colour in place.
  if (const auto color = colorNamed(*name)) trackProgressVisualizerColor = color->colorWithAlphaComponent(fillAlpha);
}

void DockTrackProgress::updateTrackProgressVisualizer(
    const std::weak_ptr<ZVVisualizerTrackProgress>& visualizerTrackProgress) {
  // The flag starts true, so nothing is drawn until it is cleared.
  if (trackProgressVisualizerIsDisabled) return;
  const auto view = visualizerTrackProgress.lock();
  if (!view || !trackProgressFraction) return;
  const double p = *trackProgressFraction;

  // The direction the view had before this update decides the scale.
  if (view->_direction == "long") {
    // Example: along the Dock, 0.005 becomes 0.0125 and 0 stays empty; across the Dock, 1.0
    // becomes 0.9.
    view->_progress = p != 0.0 && p < minimumLongFill ? minimumLongFill : p;
  } else {
    view->_progress = p * shortFillScale;
  }
  view->display();
  // The new direction changes the scale only from the next update onward.
  view->_direction = trackProgressVisualizerDirection;
  view->display();

  if (trackProgressVisualizerColorCycle) {
    // The hue keeps growing and fmod wraps it into 0 to 1; after 400 ticks the sum reaches 1.0 and
    // the hue is back at red.
    progressInDockDynamicHue += hueStep;
    trackProgressVisualizerColor =
        kit::Color::colorWithHue(std::fmod(progressInDockDynamicHue, 1.0), 1.0, 1.0, fillAlpha);
  }
  view->_color = trackProgressVisualizerColor;
  view->display();
}

}  // namespace zentrel
