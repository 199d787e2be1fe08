/*
 * Gives the left and right Dock bars their behaviour through tables. sideObservedKeys lists the
 * watched preference keys, sidePreferences maps groups of keys to the bar operations they trigger,
 * and sideEvents does the same for player and screen events. dispatchPreference and handle pass
 * these tables to the shared dispatchers. On load the bar runs a fixed list of setup operations,
 * and later the window frame follows the Dock unless the Dock is hidden.
 */
#include "app/ViewControllers/SideViewController.h"

#include "app/Global/Global.h"
#include "app/ViewControllers/DockBarTables.h"
#include "kit/appkit/Window.h"

namespace zentrel {
namespace {

using Controller = DockBarViewController;
using Event = DockBarViewController::Event;

// The twelve watched keys; each one appears in some row of sidePreferences.
constexpr const char* sideObservedKeys[] = {
    "showProgressInDock", "progressInDockDirection", "progressInDockColor", "showDockVisualizer",
    "dockVisualizer",     "enableVisualizerAlwaysOn", "showDockTint",       "dockTintColor",
    "showDockIcon",       "dockIconImage",            "preferredPlayer",    "forceBuiltInMicInput",
};

// Built once on first use as a function-local static. A row pairs keys that share a reaction with
// the operations to run; for example, a change of preferredPlayer reaches updateTrackInfo and
// startTrackProgressTimer.
const std::vector<PreferenceRow<Controller>>& sidePreferences() {
  static const std::vector<PreferenceRow<Controller>> table = {
      {{"showDockVisualizer", "dockVisualizer", "enableVisualizerAlwaysOn"}, {&Controller::updateVisualizer}},
      {{"showProgressInDock"}, {&Controller::updateVisualizer, &Controller::startTrackProgressTimer}},
      {{"progressInDockDirection"}, {&Controller::updateTrackProgressDirection}},
      {{"progressInDockColor"}, {&Controller::updateTrackProgressColor}},
      {{"showDockTint", "dockTintColor"}, {&Controller::updateDockTint}},
      {{"showDockIcon", "dockIconImage"}, {&Controller::updateTrackInfo}},
      {{"preferredPlayer"}, {&Controller::updateTrackInfo, &Controller::startTrackProgressTimer}},
      {{"forceBuiltInMicInput"}, {&Controller::forceBuiltInMic}},
  };
  return table;
}

// Five events have rows here. A screen change only recomputes the frame, while player events
// reread the track and some restart the progress timer or visualizer.
const std::vector<EventRow<Event, Controller>>& sideEvents() {
  static const std::vector<EventRow<Event, Controller>> table = {
      {Event::playerLaunched, {&Controller::updateTrackInfo}},
      {Event::playerTerminated, {&Controller::updateTrackInfo, &Controller::startTrackProgressTimer}},
      {Event::musicPlayerInfo, {&Controller::updateTrackInfo, &Controller::updateVisualizer}},
      {Event::spotifyPlaybackState, {&Controller::updateTrackInfo, &Controller::updateVisualizer}},
      {Event::screenParameters, {&Controller::updateWindowFrame}},
  };
  return table;
}

}  // namespace

// The side bars leave the track as read at creation until a player notification or an icon key
// refreshes it.
void SideViewController::viewDidLoad() {
  DockBarViewController::viewDidLoad();
  prepareLoadedView();
  // The setup operations: frame and colours first, then the progress and amplitude timers and the
  // audio engine, with updateVisualizer last.
  runOperations<Controller>(*this, {&Controller::updateWindowFrame, &Controller::updateDockTint,
                                    &Controller::updateTrackProgressDirection, &Controller::updateTrackProgressColor,
                                    &Controller::startTrackProgressTimer, &Controller::startRollingAveAmplitudeTimer,
                                    &Controller::startAudioEngine, &Controller::updateVisualizer});
}

// Once hidden with the Dock, a side bar stays hidden until its window is created again.
void SideViewController::updateWindowFrame() {
  const auto content = view();
  // Hiding goes through the animator proxy and leaves the window's frame as it was.
  if (isDockHidden()) {
    content->animator().setHidden(true);
    return;
  }
  auto* window = content->window();
  // A view not yet placed in a window has no frame to set.
  if (!window) return;
  // The frame comes from the placement's edge, so the left and right bars share this code.
  window->setFrame(dockBarWindowFrame(placement().edge), true);
}

// The span views the static array, so it stays valid for the program's life.
std::span<const char* const> SideViewController::observedKeys() const { return sideObservedKeys; }

// Qualified to reach the namespace template rather than this member of the same name.
void SideViewController::dispatchPreference(const std::string& keyPath) {
  zentrel::dispatchPreference<Controller>(*this, sidePreferences(), keyPath);
}

void SideViewController::handle(Event event) { dispatchEvent<Event, Controller>(*this, sideEvents(), event); }

}  // namespace zentrel
