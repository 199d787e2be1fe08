/*
 * Binds the bottom bar to the shared Dock bar controller: its placement, the preference keys it
 * watches, and tables that map each preference change, player event and view load to lists of
 * member operations run in order. dispatchPreference and handle pass these tables to the shared
 * dispatch helpers, and viewDidLoad runs the load list once after the base class's own setup. The
 * heart is refreshed again after fixed delays because players answer late, and the notification
 * observers hold only a weak reference to the controller.
 */
#include "app/ViewControllers/BottomViewController.h"

#include "app/Global/Global.h"
#include "app/ViewControllers/DockBarTables.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/quartz/Layer.h"

namespace zentrel {
namespace {

using Controller = BottomViewController;
using Event = DockBarViewController::Event;

// A player answers for the heart only some time after it starts or after the bar appears.
constexpr kit::TimeInterval heartSettleDelay = 5.0;
// viewDidLoad refreshes the heart after both this delay and heartSettleDelay, so an early answer
// shows without waiting the full five seconds.
constexpr kit::TimeInterval heartFirstDelay = 1.0;

// Each of these 21 keys has a row in Tables::preferences; a key added here without a row there has
// no operations to run.
constexpr const char* bottomObservedKeys[] = {
    "showTrackView",      "trackViewSide",           "hideTrackTextMeta",   "showControls",
    "controlsStyle",      "controlsSize",            "showVolumeControl",   "hideHeartButton",
    "showProgressInDock", "progressInDockDirection", "progressInDockColor", "showDockVisualizer",
    "dockVisualizer",     "enableVisualizerAlwaysOn", "showDockTint",       "dockTintColor",
    "showDockIcon",       "dockIconImage",           "preferredPlayer",     "forceBuiltInMicInput",
    // The shuffle and repeat buttons take the progress bar's colour while on.
    "progressBarColor",
};

}  // namespace

struct BottomViewController::Tables {
  static const std::vector<PreferenceRow<Controller>>& preferences() {
    // Each row lists keys and the operations a change to any of them runs, in that order. A change
    // of side runs selectTrackAndControlsLayout first, so the operations after it act on the newly
    // chosen set.
    static const std::vector<PreferenceRow<Controller>> table = {
        {{"showTrackView", "trackViewSide"},
         {&Controller::selectTrackAndControlsLayout, &Controller::updateTrackViewAnimated,
          &Controller::updateControlsViewAnimated, &Controller::updatePlayPauseButton, &Controller::updateTrackInfo,
          &Controller::updateHeartButton, &Controller::scheduleShuffleRepeatUpdate, &Controller::refreshVolume}},
        {{"hideTrackTextMeta"}, {&Controller::updateTrackViewAnimated}},
        {{"hideHeartButton"}, {&Controller::updateHeartButton}},
        {{"showControls", "controlsStyle", "controlsSize", "showVolumeControl"},
         {&Controller::updateControlsViewAnimated}},
        {{"showDockVisualizer", "dockVisualizer", "enableVisualizerAlwaysOn"}, {&Controller::updateVisualizer}},
        {{"showProgressInDock"}, {&Controller::updateVisualizer, &Controller::startTrackProgressTimer}},
        {{"progressInDockDirection"}, {&Controller::updateTrackProgressDirection}},
        {{"progressInDockColor"}, {&Controller::updateTrackProgressColor}},
        {{"showDockTint", "dockTintColor"}, {&Controller::updateDockTint}},
        {{"showDockIcon", "dockIconImage"}, {&Controller::updateTrackInfo}},
        {{"preferredPlayer"},
         {&Controller::updatePlayPauseButton, &Controller::updateTrackInfo, &Controller::updateHeartButton,
          &Controller::scheduleShuffleRepeatUpdate, &Controller::refreshVolume, &Controller::startTrackProgressTimer}},
        {{"forceBuiltInMicInput"}, {&Controller::forceBuiltInMic}},
        {{"progressBarColor"}, {&Controller::updateShuffleRepeatButtonsColor}},
    };
    return table;
  }

  // A launched player gets one more heart refresh after heartSettleDelay, since it answers for the
  // heart only some time after it starts.
  static const std::vector<EventRow<Event, Controller>>& events() {
    static const std::vector<EventRow<Event, Controller>> table = {
        {Event::playerLaunched,
         {&Controller::updatePlayPauseButton, &Controller::updateTrackInfo, &Controller::updateHeartButton,
          &Controller::scheduleShuffleRepeatUpdate, &Controller::refreshVolume, &Controller::updateHeartButtonLater}},
        {Event::playerTerminated,
         {&Controller::updatePlayPauseButton, &Controller::updateTrackInfo, &Controller::updateHeartButton,
          &Controller::scheduleShuffleRepeatUpdate, &Controller::refreshVolume, &Controller::startTrackProgressTimer}},
        {Event::musicPlayerInfo,
         {&Controller::updatePlayPauseButton, &Controller::updateTrackInfo, &Controller::scheduleShuffleRepeatUpdate,
          &Controller::updateHeartButton, &Controller::updateVisualizer}},
        {Event::spotifyPlaybackState,
         {&Controller::updatePlayPauseButton, &Controller::updateTrackInfo, &Controller::updateHeartButton,
          &Controller::scheduleShuffleRepeatUpdate, &Controller::updateVisualizer}},
        {Event::screenParameters, {&Controller::updateWindowFrame, &Controller::updateHeartButton}},
    };
    return table;
  }

  // selectTrackAndControlsLayout comes first so the working references are filled before any
  // operation uses them; the track and controls views are set without animation at load.
  static const Operations<Controller>& viewLoad() {
    static const Operations<Controller> operations = {
        &Controller::selectTrackAndControlsLayout, &Controller::updateWindowFrame,
        &Controller::updateTrackViewStill,         &Controller::updateControlsViewStill,
        &Controller::updatePlayPauseButton,        &Controller::updateTrackInfo,
        // The on colour follows the progress bar's colour from the start, not only from its next change.
        &Controller::updateShuffleRepeatButtonsColor,
        &Controller::scheduleShuffleRepeatUpdate,  &Controller::refreshVolume,
        &Controller::updateDockTint,               &Controller::updateTrackProgressDirection,
        &Controller::updateTrackProgressColor,     &Controller::startTrackProgressTimer,
        &Controller::startCombinedRepeatingUIChecksTimer, &Controller::startRollingAveAmplitudeTimer,
        &Controller::startAudioEngine,             &Controller::updateVisualizer,
    };
    return operations;
  }
};

BottomViewController::BottomViewController()
    : DockBarViewController(Placement{"bottom", 1.25, &fourierBarWidth, &toneBarWidth, screenWidth,
                                      "View Controllers/BottomViewController", 995}) {}

void BottomViewController::viewDidLoad() {
  // The base class's setup runs before the margin strip and the load operations.
  DockBarViewController::viewDidLoad();
  if (const auto strip = dockMarginFill.lock()) {
    strip->setWantsLayer(true);
    strip->layer()->setBackgroundColor(kit::Color::blackColor());
  }
  prepareLoadedView();
  runOperations(*this, Tables::viewLoad());
  const auto self = strongSelf();
  // Two delayed refreshes, after one and after five seconds, each holding a strong reference until
  // it runs.
  for (const kit::TimeInterval delay : {heartFirstDelay, heartSettleDelay})
    kit::DispatchQueue::main().asyncAfter(delay, [self] { self->updateHeartButton(); });
}

// The bottom bar shows its view again as soon as the Dock is back, and always tells the
// progress-bar window to place itself again.
void BottomViewController::updateWindowFrame() {
  const auto content = view();
  const bool dockHidden = isDockHidden();
  // The frame is set only when the view has a window and the Dock is visible; a hidden Dock keeps
  // the old frame and just hides the view.
  if (auto* window = content->window(); window && !dockHidden) window->setFrame(dockBarWindowFrame("bottom"), true);
  content->animator().setHidden(dockHidden);
  // Posted on every call, whether the Dock is hidden or shown.
  kit::NotificationCenter::defaultCenter().postNotificationName(supplementalViewControllersShowHideNotification);
}

void BottomViewController::setHidden(const std::shared_ptr<kit::View>& view, bool hidden, bool animated) {
  // An empty reference, such as an outlet that had expired when the layout was chosen, is skipped.
  if (!view) return;
  if (animated)
    view->animator().setHidden(hidden);
  else
    view->setHidden(hidden);
}

void BottomViewController::updateHeartButtonLater() {
  // A single refresh after five seconds.
  kit::DispatchQueue::main().asyncAfter(heartSettleDelay, [self = strongSelf()] { self->updateHeartButton(); });
}

std::span<const char* const> BottomViewController::observedKeys() const { return bottomObservedKeys; }

void BottomViewController::dispatchPreference(const std::string& keyPath) {
  zentrel::dispatchPreference(*this, Tables::preferences(), keyPath);
}

void BottomViewController::handle(Event event) { dispatchEvent(*this, Tables::events(), event); }

void BottomViewController::observePlacementNotifications() {
  // The observers capture a weak reference, so they do not keep the controller alive; after it is
  // destroyed, the lock fails and the notification does nothing.
  const std::weak_ptr<BottomViewController> self = strongSelf();
  observe(kit::NotificationCenter::defaultCenter(), spotifyConnectionStatusChangeNotification,
          [self](const kit::Notification&) {
            if (const auto controller = self.lock()) controller->updateHeartButton();
          });
  observe(kit::NotificationCenter::defaultCenter(), heartToggledNotification, [self](const kit::Notification&) {
    if (const auto controller = self.lock()) controller->refreshHeartAfterToggle();
  });
}

void BottomViewController::invalidatePlacementTimers() {
  // Of the timers this controller holds, only the combined UI checks timer is stopped here.
  if (combinedRepeatingUIChecksTimer) combinedRepeatingUIChecksTimer->invalidate();
}

}  // namespace zentrel
