/*
 * Runs the status-item popover. It shows the current player's track, cover, heart, shuffle and
 * repeat state, progress bar and counters, and turns its buttons into player commands, client
 * links and web searches. viewDidLoad sets up layers and symbols, fills each part once and
 * registers the observers; after that, player, preference and connection notifications drive the
 * update methods. Shuffle/repeat and cover refreshes run later on the main queue with a strong
 * hold on the controller, while observer blocks and network callbacks hold it weakly. When no
 * player is chosen, the launch message takes the place of the player layout.
 */
#include "app/ViewControllers/StatusPopoverViewController.h"

#include "app/Global/NamedColors.h"
#include "app/Global/PlayerNotifications.h"
#include "app/StatusMenuController.h"
#include "app/ViewControllers/HeartGlyph.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/PopoverMenu.h"
#include "app/ViewControllers/WebSearch.h"
#include "kit/appkit/Image.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/Layer.h"
#include "kit/services/RunningApplication.h"
#include "kit/services/Workspace.h"

namespace zentrel {
namespace {

// The popover's knob circle lies 4 points left of the knob layer's position.
constexpr double knobEllipseX = -13;
constexpr kit::TimeInterval shuffleRepeatDelay = 0.02;
constexpr kit::TimeInterval artworkRetryDelay = 1.0;
constexpr const char* popoverArtworkTag = "Popover";
constexpr double buttonOnOpacity = 1.0;
constexpr double buttonOffOpacity = 0.5;

// Hides or shows an outlet only if it still exists. The template overload converts a weak pointer
// to any view subclass, so one body serves every outlet.
void setHidden(const std::weak_ptr<kit::View>& view, bool hidden) {
  if (const auto shown = view.lock()) shown->setHidden(hidden);
}

template <class ViewClass>
void setHidden(const std::weak_ptr<ViewClass>& view, bool hidden) {
  setHidden(std::weak_ptr<kit::View>(view), hidden);
}

// A loved track gets the filled heart in red; otherwise it gets the other glyph and the tint
// given, or none. The accessibility label follows the state, and the button is shown in either
// case.
void setHeart(const std::weak_ptr<kit::Button>& heart, const std::string& player, bool loved,
              std::optional<kit::Color> notLovedTint) {
  const auto button = heart.lock();
  if (!button) return;
  button->setTitle(loved ? lovedHeartGlyph : notLovedHeartGlyph);
  button->setContentTintColor(loved ? std::optional(kit::Color::systemRedColor()) : notLovedTint);
  button->setAccessibilityLabel(heartActionName(player, loved));
  button->setHidden(false);
}

// Opacity lives on the backing layer, so a button without a layer keeps its look.
void setOpacity(kit::Button& button, double opacity) {
  if (button.layer()) button.layer()->setOpacity(opacity);
}

// Activates only the first running instance with that identifier, ignoring other applications'
// hold on the front. With none running, nothing happens.
void activateFirstRunning(const char* bundleIdentifier) {
  const auto running = kit::RunningApplication::runningApplicationsWithBundleIdentifier(bundleIdentifier);
  if (!running.empty()) running.front()->activateWithOptions(kit::ApplicationActivationOptions::ActivateIgnoringOtherApps);
}

void openURL(const std::string& url) { kit::Workspace::shared().openURL(url); }

}  // namespace

// knobEllipseX places the knob circle. The menu is built once here and reused for each pop-up.
StatusPopoverViewController::StatusPopoverViewController()
    : progressBar(knobEllipseX), hamburgerMenu(makePopoverMenu()) {}

std::weak_ptr<StatusPopoverViewController> StatusPopoverViewController::weakSelf() {
  return std::static_pointer_cast<StatusPopoverViewController>(shared_from_this());
}

void StatusPopoverViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  setHidden(windowControlsView, true);
  // Both progress views need layers before the track colour below and the layers of
  // setUpProgressBarLayers can be applied.
  for (const auto& hosting : {progressBar.progressBarView, progressBar.progressBarProgressView}) {
    if (const auto view = hosting.lock()) view->setWantsLayer(true);
  }
  if (const auto track = progressBar.progressBarView.lock(); track && track->layer())
    track->layer()->setBackgroundColor(kit::Color::blackColor().colorWithAlphaComponent(0.1));
  progressBar.setUpSlider();
  refreshTrackTiming(currentTrackInfo().duration);
  // Chosen once at load: the streaming client gets 0.5 and any other player 1.0, and a later
  // change of player keeps this interval.
  trackProgressTimerInterval = currentPlayer() == "Spotify" ? 0.5 : 1.0;

  if (const auto button = reattachButton.lock())
    button->setImage(kit::Image::systemSymbol("arrow.up.to.line", "Reattach to status bar"));
  if (const auto button = saveArtworkButton.lock())
    button->setImage(kit::Image::systemSymbol("arrow.down.circle", "Save Album Cover to Downloads"));
  if (const auto button = hamburgerMenuItem.lock()) button->setImage(kit::Image::systemSymbol("line.horizontal.3", "Menu"));

  // With no player, the message shows alone and the heart is hidden; otherwise only the message is
  // hidden here, and showPlayerLayout(true) in playerStarted shows the rest.
  if (currentPlayer() == "none") {
    showPlayerLayout(false);
    setHidden(heartButton, true);
  } else {
    setHidden(launchMusicPlayerMessageView, true);
  }
  updatePlayPauseButton();
  updateTrackInfo();
  updateHeartButton();
  updateCounters();
  scheduleShuffleRepeatUpdate();
  updateCounters();
  // Observers are registered last, only after every part has been filled once.
  setUpProgressBarLayers();
  observeNotifications();
}

void StatusPopoverViewController::viewDidAppear() {
  kit::ViewController::viewDidAppear();
  if (auto* window = view()->window()) window->makeKeyAndOrderFront();
  // The shuffle and repeat state is read again each time the popover appears.
  scheduleShuffleRepeatUpdate();
}

// The registrations last for the program's life; the blocks hold the controller weakly.
void StatusPopoverViewController::observeNotifications() {
  const auto self = weakSelf();
  // Wraps a plain reaction in a block that locks the weak controller first, so each registration
  // below needs no lock of its own.
  const auto on = [self](void (*reaction)(StatusPopoverViewController&)) {
    return [self, reaction](const kit::Notification&) {
      if (const auto controller = self.lock()) reaction(*controller);
    };
  };
  auto& defaults = kit::NotificationCenter::defaultCenter();
  auto& workspace = kit::Workspace::shared().notificationCenter();
  auto& distributed = kit::DistributedNotificationCenter::defaultCenter();
  defaults.addObserverForName(spotifyConnectionStatusChangeNotification, nullptr,
                              on([](StatusPopoverViewController& c) { c.updateHeartButton(); }));
  defaults.addObserverForName(heartToggledNotification, nullptr,
                              on([](StatusPopoverViewController& c) { c.refreshHeartAfterToggle(); }));
  // Launches and quits of other applications are filtered out by concernsPlayer before the
  // controller reacts.
  workspace.addObserverForName(kit::workspaceDidLaunchApplicationNotification, nullptr, [self](const kit::Notification& n) {
    if (const auto controller = self.lock(); controller && concernsPlayer(n)) controller->playerStarted();
  });
  workspace.addObserverForName(kit::workspaceDidTerminateApplicationNotification, nullptr, [self](const kit::Notification& n) {
    if (const auto controller = self.lock(); controller && concernsPlayer(n)) controller->playerQuit();
  });
  // Each player's broadcast refreshes the popover only while that player is the chosen one.
  distributed.addObserverForName(musicPlayerInfoNotification, nullptr, on([](StatusPopoverViewController& c) {
                                   if (currentPlayer() == "Apple Music") c.refreshForPlayer();
                                 }));
  distributed.addObserverForName(spotifyPlaybackStateNotification, nullptr, on([](StatusPopoverViewController& c) {
                                   if (currentPlayer() == "Spotify") c.refreshForPlayer();
                                 }));
  defaults.addObserverForName(trackProgressUpdateNotification, nullptr,
                              on([](StatusPopoverViewController& c) { c.progressStep(); }));
  defaults.addObserverForName(attachedPopoverShownNotification, nullptr,
                              on([](StatusPopoverViewController& c) { setHidden(c.windowControlsView, true); }));
  defaults.addObserverForName(popoverDetachedNotification, nullptr,
                              on([](StatusPopoverViewController& c) { setHidden(c.windowControlsView, false); }));

  auto& preferences = kit::UserDefaults::standard();
  // A change of preferred player refreshes buttons, texts and heart but not the layout.
  preferences.addObserver("preferredPlayer", [self](const std::string&) {
    if (const auto controller = self.lock()) controller->refreshForPlayer();
  });
  preferences.addObserver("popoverProgressBarColor", [self](const std::string&) {
    if (const auto controller = self.lock()) controller->applyPopoverProgressBarColor();
  });
}

// A lighter refresh than playerStarted, with no layout change, counters or progress step.
void StatusPopoverViewController::refreshForPlayer() {
  updatePlayPauseButton();
  updateTrackInfo();
  updateHeartButton();
  scheduleShuffleRepeatUpdate();
}

// With a player: logo, controls, save button, progress bar, counters and links, no message; the
// heart is left to updateHeartButton. Without: the message alone.
void StatusPopoverViewController::showPlayerLayout(bool playerRuns) {
  setHidden(playerLogoButton, !playerRuns);
  setHidden(saveArtworkButton, !playerRuns);
  setHidden(playerControlsView, !playerRuns);
  setHidden(progressBar.progressBarProgressView, !playerRuns);
  setHidden(counterView, !playerRuns);
  setHidden(linksView, !playerRuns);
  setHidden(launchMusicPlayerMessageView, playerRuns);
}

// Shows the full layout and rereads every part, including a progress step so the bar and counters
// match the new state at once.
void StatusPopoverViewController::playerStarted() {
  showPlayerLayout(true);
  updatePlayPauseButton();
  updateTrackInfo();
  updateHeartButton();
  updateCounters();
  progressStep();
  scheduleShuffleRepeatUpdate();
}

void StatusPopoverViewController::playerQuit() {
  // While currentPlayer() still names a player, the quit is handled like that player's start and
  // the full layout stays.
  if (currentPlayer() != "none") {
    playerStarted();
    return;
  }
  // Otherwise texts, counters, progress and shuffle state are refreshed from the player state
  // before the layout falls back to the message.
  updateTrackInfo();
  updateCounters();
  progressStep();
  scheduleShuffleRepeatUpdate();
  showPlayerLayout(false);
  setHidden(heartButton, true);
}

void StatusPopoverViewController::updatePlayPauseButton() {
  const auto button = playPauseButton.lock();
  if (!button) return;
  // Any state other than "Playing" shows the play symbol.
  const bool playing = playerState() == "Playing";
  button->setImage(playing ? kit::Image::systemSymbol("pause.fill", "Pause") : kit::Image::systemSymbol("play.fill", "Play"));
}

void StatusPopoverViewController::updateTrackInfo() {
  const TrackInfo track = currentTrackInfo();
  if (const auto button = trackTitleButton.lock()) button->setTitle(track.title);
  if (const auto button = trackArtistButton.lock()) button->setTitle(track.artist);
  if (const auto button = trackAlbumButton.lock()) button->setTitle(track.album);
  if (const auto button = artworkButton.lock()) button->setImage(currentArtwork(popoverArtworkTag));
  // A player may hand over its new cover late.
  kit::DispatchQueue::main().asyncAfter(artworkRetryDelay, [keepAlive = shared_from_this(), this] {
    if (const auto button = artworkButton.lock()) button->setImage(currentArtwork(popoverArtworkTag));
  });
  refreshTrackTiming(track.duration);
  // Any player other than the streaming client gets the music player's logo.
  if (const auto logo = playerLogoButton.lock())
    logo->setImage(kit::Image::named(currentPlayer() == "Spotify" ? "spotify_icon_green" : "apple_music_icon_red"));
}

void StatusPopoverViewController::updateHeartButton() {
  const std::string player = currentPlayer();
  // For the streaming client, the heart needs the web connection. Without it the heart hides; with
  // it, the state comes after two chained requests, the current track and then its saved status,
  // and lands only if the controller still exists.
  if (player == "Spotify") {
    if (!webAPIConnected) {
      setHidden(heartButton, true);
      return;
    }
    fetchCurrentlyPlaying([self = weakSelf()] {
      checkTrackSaved([self] {
        if (const auto controller = self.lock()) setHeart(controller->heartButton, "Spotify", trackSavedInLibrary, std::nullopt);
      });
    });
    return;
  }
  if (player == "Apple Music") {
    // The music player's loved state is read within this call, without a network request.
    setHeart(heartButton, player, isCurrentTrackLoved(), std::nullopt);
    return;
  }
  setHidden(heartButton, true);
}

// Shows the state after a toggle from the cached trackSavedInLibrary without new requests; here
// the streaming client's unloved heart is tinted white.
void StatusPopoverViewController::refreshHeartAfterToggle() {
  const std::string player = currentPlayer();
  if (player == "Spotify") setHeart(heartButton, player, trackSavedInLibrary, kit::Color::whiteColor());
  if (player == "Apple Music") setHeart(heartButton, player, isCurrentTrackLoved(), std::nullopt);
}

void StatusPopoverViewController::heartButtonClicked() {
  const std::string player = currentPlayer();
  if (player == "Apple Music") {
    // The notification is posted only when the handler was sent, so a failed send leaves the heart
    // as it was.
    if (!sendPlayerHandler(toggleAppleMusicCurrentTrackLovedHandler)) return;
    kit::NotificationCenter::defaultCenter().postNotificationName(heartToggledNotification);
    return;
  }
  // With no chosen player, or without the web connection, a click does nothing.
  if (player != "Spotify" || !webAPIConnected) return;
  // Three requests in order, current track, its saved status, then the toggle; the notification
  // follows the toggle and leads to refreshHeartAfterToggle.
  fetchCurrentlyPlaying([] {
    checkTrackSaved([] {
      toggleTrackSaved([] { kit::NotificationCenter::defaultCenter().postNotificationName(heartToggledNotification); });
    });
  });
}

void StatusPopoverViewController::scheduleShuffleRepeatUpdate() {
  // Reads the state after shuffleRepeatDelay rather than at once; the strong keepAlive holds the
  // controller until the update has run.
  kit::DispatchQueue::main().asyncAfter(shuffleRepeatDelay, [keepAlive = shared_from_this(), this] {
    updateShuffleRepeatButtons();
  });
}

void StatusPopoverViewController::updateShuffleRepeatButtons() {
  if (const auto shuffle = shuffleButton.lock()) {
    const bool on = isShuffleOn();
    setOpacity(*shuffle, on ? buttonOnOpacity : buttonOffOpacity);
    // The on tint is shuffleRepeatButtonsColorOn, which applyPopoverProgressBarColor sets to the
    // bar's colour.
    shuffle->setContentTintColor(on ? std::optional(shuffleRepeatButtonsColorOn) : std::nullopt);
  }
  const auto repeat = repeatButton.lock();
  if (!repeat) return;
  const std::string state = repeatState();
  // Repeat counts as on for "all" and "one"; any other state shows the repeat-off symbol at
  // buttonOffOpacity with no tint.
  const bool on = state == "all" || state == "one";
  setOpacity(*repeat, on ? buttonOnOpacity : buttonOffOpacity);
  repeat->setContentTintColor(on ? std::optional(shuffleRepeatButtonsColorOn) : std::nullopt);
  if (state == "all") repeat->setImage(kit::Image::systemSymbol("repeat", "Repeat All"));
  else if (state == "one") repeat->setImage(kit::Image::systemSymbol("repeat.1", "Repeat Song"));
  else repeat->setImage(kit::Image::systemSymbol("repeat", "Repeat Off"));
}

void StatusPopoverViewController::setUpProgressBarLayers() {
  progressBar.setUpProgressBarLayers();
  applyPopoverProgressBarColor();
}

void StatusPopoverViewController::applyPopoverProgressBarColor() {
  // The bar is half transparent whatever its colour. When colorNamed gives no colour, the previous
  // background and on-tint stay.
  progressBar.progressBarLayer->setOpacity(0.5);
  const auto color = colorNamed(kit::UserDefaults::standard().stringForKey("popoverProgressBarColor").value_or(""));
  if (!color) return;
  progressBar.progressBarLayer->setBackgroundColor(*color);
  shuffleRepeatButtonsColorOn = *color;
}

void StatusPopoverViewController::updateCounters() {
  // A missing position or duration counts as 0. Each counter is written only when its text exists
  // and its field is still connected.
  if (const auto text = elapsedCounterText(trackPosition.value_or(0)); text && !counterElapsed.expired())
    counterElapsed.lock()->setStringValue(*text);
  if (const auto text = durationCounterText(trackDuration.value_or(0)); text && !counterDuration.expired())
    counterDuration.lock()->setStringValue(*text);
}

// Advances the bar, then rewrites both counters.
void StatusPopoverViewController::progressStep() {
  progressBar.progressStep();
  updateCounters();
}

void StatusPopoverViewController::reattachButtonClicked() {
  setHidden(windowControlsView, true);
  // The window controls hide first; the reattaching itself is left to observers of the
  // notification.
  kit::NotificationCenter::defaultCenter().postNotificationName(reattachButtonClickedNotification);
}

// Acts only for the streaming client with its web connection. After the current track is fetched,
// a known identifier opens the scheme followed by it, for example the track scheme and the track's
// ID; otherwise the client is only brought forward. identifier is captured by reference, so it
// must outlive the request.
void StatusPopoverViewController::openInStreamingClient(const kit::Synchronized<std::optional<std::string>>& identifier,
                                                        const char* scheme) {
  if (currentPlayer() != "Spotify" || !webAPIConnected) return;
  fetchCurrentlyPlaying([&identifier, scheme] {
    if (const auto known = identifier.load()) {
      openURL(scheme + *known);
      return;
    }
    activateFirstRunning(spotifyBundleIdentifier);
  });
}

// The cover and album buttons both open the album.
void StatusPopoverViewController::albumArtButtonClicked() { openInStreamingClient(currentAlbumID, "spotify:album:"); }
void StatusPopoverViewController::trackTitleButtonClicked() { openInStreamingClient(currentTrackID, "spotify:track:"); }
void StatusPopoverViewController::trackArtistButtonClicked() { openInStreamingClient(currentArtistID, "spotify:artist:"); }
void StatusPopoverViewController::trackAlbumButtonClicked() { openInStreamingClient(currentAlbumID, "spotify:album:"); }

void StatusPopoverViewController::playerLogoButtonClicked() {
  const std::string player = currentPlayer();
  if (player == "Spotify") activateFirstRunning(spotifyBundleIdentifier);
  if (player == "Apple Music") activateFirstRunning(musicBundleIdentifier);
}

void StatusPopoverViewController::playPauseButtonClicked() { playPause(); }
void StatusPopoverViewController::previousTrackButtonClicked() { playPreviousTrack(); }
void StatusPopoverViewController::nextTrackButtonClicked() { playNextTrack(); }
void StatusPopoverViewController::saveArtworkButtonClicked() { saveArtworkToDownloads(); }

// Each command is followed by a delayed reread, so the button shows the resulting state.
void StatusPopoverViewController::shuffleButtonClicked() {
  toggleShuffle();
  scheduleShuffleRepeatUpdate();
}

void StatusPopoverViewController::repeatButtonClicked() {
  cycleRepeat();
  scheduleShuffleRepeatUpdate();
}

void StatusPopoverViewController::invisibleSliderSlid() { progressBar.sliderSlid(); }

// The player starts without arguments: the folder argument of the original design would make a
// desktop player open a folder view. A button that starts nothing says why in the message, rather
// than leaving the user to wait for a player that never comes.
void StatusPopoverViewController::launchPlayer(const char* bundleIdentifier, const char* notInstalled) {
  // On success the note is cleared and hidden; on failure it shows notInstalled, so a later
  // successful attempt removes an old error.
  const bool launched = kit::Workspace::shared().launchApplication(bundleIdentifier);
  if (const auto note = launchFailureTextField.lock()) {
    note->setStringValue(launched ? "" : notInstalled);
    note->setHidden(launched);
  }
}

void StatusPopoverViewController::launchSpotify() {
  launchPlayer(spotifyBundleIdentifier, "The streaming client is not installed.");
}
void StatusPopoverViewController::launchAppleMusic() {
  launchPlayer(musicBundleIdentifier, "No music player is installed.");
}

// The query is the artist, a space, then the title; dropQuestionMarks is passed to webSearchURL
// and set only for the chords search.
void StatusPopoverViewController::searchTrackOnWeb(const std::string& prefix, bool dropQuestionMarks) {
  const TrackInfo track = currentTrackInfo();
  openURL(webSearchURL(prefix, track.artist + " " + track.title, dropQuestionMarks));
}

// Searches the general web engine for the artist followed by " music", without the title.
void StatusPopoverViewController::searchDuckDuckGo() {
  openURL(webSearchURL(webSearchPrefix(), currentTrackInfo().artist + " music"));
}
void StatusPopoverViewController::searchYouTube() { searchTrackOnWeb(videoSearchPrefix(), false); }
void StatusPopoverViewController::searchGenius() { searchTrackOnWeb(lyricsSearchPrefix(), false); }
void StatusPopoverViewController::searchUltimateGuitar() { searchTrackOnWeb(chordsSearchPrefix(), true); }
// Uses the general web search with a query built from the artist alone.
void StatusPopoverViewController::searchBandsInTown() {
  openURL(webSearchURL(webSearchPrefix(), eventsSearchQuery(currentTrackInfo().artist)));
}

void StatusPopoverViewController::hamburgerMenuItemClicked() {
  const auto button = hamburgerMenuItem.lock();
  // The menu pops up at the button's own origin.
  if (button) hamburgerMenu->popUpMenuAtLocation({0, 0}, *button);
}

}  // namespace zentrel
