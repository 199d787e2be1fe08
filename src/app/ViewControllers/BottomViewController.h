#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/ViewControllers/DockBarViewController.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/LayoutConstraint.h"
#include "kit/appkit/Slider.h"

namespace zentrel {

inline constexpr const char* supplementalViewControllersShowHideNotification =
    "Supplemental View Controllers Show/Hide";
inline constexpr const char* heartToggledNotification = "Heart Toggled";

// The bar on a bottom Dock: the shared bar plus the track view and the playback controls beside
// the Dock, which follow the player and their own preferences. The scene builds the track view
// and the controls twice, left of the Dock (standard) and mirrored right of it (flipped); the
// layout choice copies the set in use into the working references, through which the operations
// act.
class BottomViewController final : public DockBarViewController {
 public:
  BottomViewController();

  void viewDidLoad() override;
  void updateWindowFrame() override;

  // The track view.
  void selectTrackAndControlsLayout();
  bool trackViewIsRightOfDock() const;
  void updateTrackView(bool animated);
  void updateHeartButton();
  void showSavedHeartState();
  void refreshHeartAfterToggle();
  void postHeartToggled();
  void toggleHeart();
  void activatePlayer();
  // Asks the Web API what plays now, then runs `linkOperation` with its identifiers.
  void fetchThenOpenSpotifyItem(void (*linkOperation)());
  static void openSpotifyTrack();
  static void openSpotifyArtist();
  static void openSpotifyAlbum();

  // The playback controls.
  void updateControlsView(bool animated);
  void updatePlayPauseButton();
  void updateShuffleRepeatButtonsColor();
  void scheduleShuffleRepeatUpdate();
  void updateShuffleRepeatButtons();
  void startCombinedRepeatingUIChecksTimer();
  void combinedRepeatingUIChecks();
  // The player's volume, read again for the controls.
  void refreshVolume();

  // Actions of the buttons and the slider of both sets; the sender is ignored.
  void artworkButtonClicked(kit::Control& sender);
  void playerLogoButtonClicked(kit::Control& sender);
  void trackTitleButtonClicked(kit::Control& sender);
  void trackArtistButtonClicked(kit::Control& sender);
  void trackAlbumButtonClicked(kit::Control& sender);
  void trackHeartButtonClicked(kit::Control& sender);
  void playPauseButtonClicked(kit::Control& sender);
  void previousButtonClicked(kit::Control& sender);
  void nextButtonClicked(kit::Control& sender);
  void shuffleButtonClicked(kit::Control& sender);
  void repeatButtonClicked(kit::Control& sender);
  void volSliderSlid(kit::Control& sender);

  // A black strip along the Dock's margin, connected by the storyboard.
  std::weak_ptr<kit::View> dockMarginFill;

  // Outlets of the set left of the Dock, connected by the storyboard.
  std::weak_ptr<kit::View> standardTrackView;
  std::weak_ptr<kit::Button> standardTrackArtworkButton;
  std::weak_ptr<kit::Button> standardTrackPlayerLogoButton;
  std::weak_ptr<kit::View> standardTrackMetaTextView;
  std::weak_ptr<kit::LayoutConstraint> standardTrackMetaTextViewLeadingConstraint;
  std::weak_ptr<kit::Button> standardTrackMetaTextViewTitleButton;
  std::weak_ptr<kit::Button> standardTrackMetaTextViewArtistButton;
  std::weak_ptr<kit::Button> standardTrackMetaTextViewAlbumButton;
  std::weak_ptr<kit::Button> standardTrackHeartButton;
  std::weak_ptr<kit::View> standardControlsView;
  std::weak_ptr<kit::LayoutConstraint> standardControlsViewWidthConstraint;
  std::weak_ptr<kit::Button> standardControlsViewPreviousButton;
  std::weak_ptr<kit::Button> standardControlsViewPlayPauseButton;
  std::weak_ptr<kit::LayoutConstraint> standardControlsViewPlayPauseLeadingConstraint;
  std::weak_ptr<kit::LayoutConstraint> standardControlsViewPlayPauseTrailingConstraint;
  std::weak_ptr<kit::Button> standardControlsViewNextButton;
  std::weak_ptr<kit::Button> standardControlsViewShuffleButton;
  std::weak_ptr<kit::Button> standardControlsViewRepeatButton;
  std::weak_ptr<kit::Slider> standardControlsViewVolSlider;

  // Outlets of the mirrored set right of the Dock.
  std::weak_ptr<kit::View> flippedTrackView;
  std::weak_ptr<kit::LayoutConstraint> flippedTrackMetaViewTrailingConstraint;
  std::weak_ptr<kit::Button> flippedTrackArtworkButton;
  std::weak_ptr<kit::Button> flippedTrackPlayerLogoButton;
  std::weak_ptr<kit::View> flippedTrackMetaView;
  std::weak_ptr<kit::Button> flippedTrackMetaViewTitleButton;
  std::weak_ptr<kit::Button> flippedTrackMetaViewArtistButton;
  std::weak_ptr<kit::Button> flippedTrackMetaViewAlbumButton;
  std::weak_ptr<kit::Button> flippedTrackHeartButton;
  std::weak_ptr<kit::View> flippedControlsView;
  std::weak_ptr<kit::LayoutConstraint> flippedControlsViewWidthConstraint;
  std::weak_ptr<kit::Button> flippedControlsViewPreviousButton;
  std::weak_ptr<kit::Button> flippedControlsViewPlayPauseButton;
  std::weak_ptr<kit::LayoutConstraint> flippedControlsViewPlayPauseLeadingConstraint;
  std::weak_ptr<kit::LayoutConstraint> flippedControlsViewPlayPauseTrailingConstraint;
  std::weak_ptr<kit::Button> flippedControlsViewNextButton;
  std::weak_ptr<kit::Button> flippedControlsViewShuffleButton;
  std::weak_ptr<kit::Button> flippedControlsViewRepeatButton;
  std::weak_ptr<kit::Slider> flippedControlsViewVolSlider;

  // Working references: the set in use, empty until the first layout choice.
  std::shared_ptr<kit::View> trackView;
  std::shared_ptr<kit::Button> trackArtworkButton;
  std::shared_ptr<kit::Button> trackPlayerLogoButton;
  std::shared_ptr<kit::LayoutConstraint> trackMetaArtworkSideConstraint;
  std::shared_ptr<kit::View> trackMetaTextView;
  std::shared_ptr<kit::Button> trackMetaViewTitleButton;
  std::shared_ptr<kit::Button> trackMetaViewArtistButton;
  std::shared_ptr<kit::Button> trackMetaViewAlbumButton;
  std::shared_ptr<kit::Button> trackHeartButton;
  std::shared_ptr<kit::View> controlsView;
  std::shared_ptr<kit::LayoutConstraint> controlsViewWidthConstraint;
  std::shared_ptr<kit::Button> controlsViewPreviousButton;
  std::shared_ptr<kit::Button> controlsViewPlayPauseButton;
  std::shared_ptr<kit::LayoutConstraint> controlsViewPlayPauseLeadingConstraint;
  std::shared_ptr<kit::LayoutConstraint> controlsViewPlayPauseTrailingConstraint;
  std::shared_ptr<kit::Button> controlsViewNextButton;
  std::shared_ptr<kit::Button> controlsViewShuffleButton;
  std::shared_ptr<kit::Button> controlsViewRepeatButton;
  std::shared_ptr<kit::Slider> controlsViewVolSlider;

  std::optional<std::int64_t> playerCurrentVol;
  // The tint of the shuffle and repeat buttons while on.
  kit::Color shuffleRepeatButtonsColorOn = kit::Color::magentaColor();
  std::shared_ptr<kit::Timer> combinedRepeatingUIChecksTimer;
  bool combinedRepeatingUIChecksTimerIsRunning = false;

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

  std::shared_ptr<BottomViewController> strongSelf();
  std::weak_ptr<BottomViewController> weakBottomSelf() { return strongSelf(); }
  void updateTrackViewStill() { updateTrackView(false); }
  void updateTrackViewAnimated() { updateTrackView(true); }
  void updateControlsViewStill() { updateControlsView(false); }
  void updateControlsViewAnimated() { updateControlsView(true); }
  void updateHeartButtonLater();
  void setArtworkFromPlayer();
  void setPlayerLogo();
  void showHeart(const std::string& player, bool loved);
  // Through the view's animator when `animated`; an empty reference is skipped.
  static void setHidden(const std::shared_ptr<kit::View>& view, bool hidden, bool animated);
  void setTrackMetaSpacing(double constant);
};

}  // namespace zentrel
