#pragma once

#include <memory>
#include <string>

#include "app/Global/Global.h"
#include "app/ViewControllers/TrackProgressBar.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/Menu.h"
#include "kit/appkit/TextField.h"
#include "kit/appkit/ViewController.h"
#include "kit/quartz/Color.h"

namespace zentrel {

// The now-playing popover of the status item: the current player's track with its cover, heart,
// playback controls, progress bar and counters, web-search links and a menu; a message that asks
// for a player when none runs. Created once by the storyboard as a shared object and kept for the
// program's life, and so are its observers, which hold it weakly. Main thread only.
class StatusPopoverViewController final : public kit::ViewController {
 public:
  StatusPopoverViewController();

  void viewDidLoad() override;
  void viewDidAppear() override;

  void updatePlayPauseButton();
  void updateTrackInfo();
  void updateHeartButton();
  void refreshHeartAfterToggle();
  void scheduleShuffleRepeatUpdate();
  void updateShuffleRepeatButtons();
  void setUpProgressBarLayers();
  void applyPopoverProgressBarColor();
  void updateCounters();
  // On each "Track Progress Update" and when a player starts or quits.
  void progressStep();

  // Actions.
  void reattachButtonClicked();
  void albumArtButtonClicked();
  void playerLogoButtonClicked();
  void trackTitleButtonClicked();
  void trackArtistButtonClicked();
  void trackAlbumButtonClicked();
  void heartButtonClicked();
  void playPauseButtonClicked();
  void previousTrackButtonClicked();
  void nextTrackButtonClicked();
  void saveArtworkButtonClicked();
  void shuffleButtonClicked();
  void repeatButtonClicked();
  void invisibleSliderSlid();
  void launchSpotify();
  void launchAppleMusic();
  void searchDuckDuckGo();
  void searchYouTube();
  void searchGenius();
  void searchUltimateGuitar();
  void searchBandsInTown();
  // Shows the menu under its button.
  void hamburgerMenuItemClicked();

  // Outlets, connected by the storyboard.
  std::weak_ptr<kit::View> windowControlsView;
  std::weak_ptr<kit::Button> reattachButton;
  std::weak_ptr<kit::Button> playerLogoButton;
  std::weak_ptr<kit::Button> heartButton;
  std::weak_ptr<kit::View> playerControlsView;
  std::weak_ptr<kit::Button> playPauseButton;
  std::weak_ptr<kit::Button> shuffleButton;
  std::weak_ptr<kit::Button> repeatButton;
  std::weak_ptr<kit::Button> saveArtworkButton;
  // On this desktop the menu shows from a button with the menu's symbol.
  std::weak_ptr<kit::Button> hamburgerMenuItem;
  std::weak_ptr<kit::Button> artworkButton;
  std::weak_ptr<kit::View> counterView;
  std::weak_ptr<kit::Button> trackTitleButton;
  std::weak_ptr<kit::Button> trackArtistButton;
  std::weak_ptr<kit::Button> trackAlbumButton;
  std::weak_ptr<kit::View> launchMusicPlayerMessageView;
  // In the launch message: says that the player a launch button named is not installed.
  std::weak_ptr<kit::TextField> launchFailureTextField;
  std::weak_ptr<kit::TextField> counterElapsed;
  std::weak_ptr<kit::TextField> counterDuration;
  std::weak_ptr<kit::View> linksView;

  kit::Color shuffleRepeatButtonsColorOn = kit::Color::magentaColor();
  // The bar, the knob, the slider and their outlets.
  TrackProgressBar progressBar;
  const std::shared_ptr<kit::Menu> hamburgerMenu;

 private:
  void observeNotifications();
  void playerStarted();
  void playerQuit();
  void refreshForPlayer();
  void showPlayerLayout(bool playerRuns);
  void launchPlayer(const char* bundleIdentifier, const char* notInstalled);
  void openInStreamingClient(const kit::Synchronized<std::optional<std::string>>& identifier, const char* scheme);
  void searchTrackOnWeb(const std::string& prefix, bool dropQuestionMarks);
  std::weak_ptr<StatusPopoverViewController> weakSelf();
};

}  // namespace zentrel
