#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/ViewControllers/DockBarViewController.h"

namespace zentrel {

inline constexpr const char* supplementalViewControllersShowHideNotification =
    "Supplemental View Controllers Show/Hide";
inline constexpr const char* heartToggledNotification = "Heart Toggled";

// The bar on a bottom Dock: the shared bar plus the track view and the playback controls beside
// the Dock, which follow the player and their own preferences.
class BottomViewController final : public DockBarViewController {
 public:
  BottomViewController();

  void viewDidLoad() override;
  void updateWindowFrame() override;

  // The track view.
  void selectTrackAndControlsLayout();
  void updateTrackView(bool animated);
  void updateHeartButton();
  void refreshHeartAfterToggle();
  // The playback controls.
  void updateControlsView(bool animated);
  void updatePlayPauseButton();
  void scheduleShuffleRepeatUpdate();
  void startCombinedRepeatingUIChecksTimer();
  // The player's volume, read again for the controls.
  void refreshVolume();

  // A black strip along the Dock's margin, connected by the storyboard.
  std::weak_ptr<kit::View> dockMarginFill;
  std::optional<std::int64_t> playerCurrentVol;
  std::shared_ptr<kit::Timer> combinedRepeatingUIChecksTimer;

 protected:
  std::span<const char* const> observedKeys() const override;
  void dispatchPreference(const std::string& keyPath) override;
  void handle(Event event) override;
  void observePlacementNotifications() override;
  // The track part of the track refresh: texts, artwork and player logo.
  void refreshTrackView() override;
  void invalidatePlacementTimers() override;

 private:
  struct Tables;

  void updateTrackViewStill() { updateTrackView(false); }
  void updateTrackViewAnimated() { updateTrackView(true); }
  void updateControlsViewStill() { updateControlsView(false); }
  void updateControlsViewAnimated() { updateControlsView(true); }
  void updateHeartButtonLater();
};

}  // namespace zentrel
