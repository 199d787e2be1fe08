/*
 * Drives the track view of the bottom bar: it picks the outlet set in use, shows or hides the
 * track view, its text and its heart, sets artwork and player logo, and turns clicks into player
 * actions. selectTrackAndControlsLayout copies the chosen set into the working references, and the
 * other methods act only through those references and skip any that are empty, so it has to run
 * first for them to have any effect. The heart follows isCurrentTrackLoved for Apple Music, and
 * for Spotify it follows nested callbacks through fetchCurrentlyPlaying and checkTrackSaved. The
 * link buttons open spotify: URLs built from the current identifiers.
 */
#include <algorithm>
#include <cctype>
#include <tuple>

#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/HeartGlyph.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/Layer.h"
#include "kit/services/Workspace.h"

namespace zentrel {
namespace {

using Controller = BottomViewController;

// trackViewIsRightOfDock compares the trackViewSide preference with this exact string; any other
// value selects the flipped set to the right of the Dock.
constexpr const char* leftOfDock = "Left of Dock";
constexpr const char* dockArtworkTag = "dock";
// Applied through a fresh masking layer in updateTrackView so the artwork shows with rounded
// corners.
constexpr double artworkCornerRadius = 6.0;
// A player may hand over a new cover late, so the artwork is set once more after this delay.
constexpr kit::TimeInterval artworkRetryDelay = 1.0;

// The tint is kept as a function and is only called when showHeart applies the look.
struct HeartLook {
  const char* glyph;
  kit::Color (*tint)();
};
constexpr HeartLook lovedHeart{lovedHeartGlyph, &kit::Color::systemRedColor};
constexpr HeartLook unlovedHeart{notLovedHeartGlyph, &kit::Color::whiteColor};

// One row of the two outlet sets: the standard outlet, its mirrored counterpart and the working
// reference that the layout choice fills from one of them.
template <class T>
struct OutletRow {
  // Member pointers let one table serve the controller: the storyboard outlets are weak, while the
  // working reference is strong, so the chosen set stays alive while in use.
  std::weak_ptr<T> Controller::*standard;
  std::weak_ptr<T> Controller::*flipped;
  std::shared_ptr<T> Controller::*working;
};

// One array per outlet type, because a member pointer's type depends on T; std::apply in
// selectTrackAndControlsLayout expands all four. The constraint row pairs the standard leading
// constraint with the flipped trailing one, since the mirrored layout puts the text on the other
// side of the artwork.
const auto outletRows = std::make_tuple(
    std::to_array<OutletRow<kit::View>>({
        {&Controller::standardTrackView, &Controller::flippedTrackView, &Controller::trackView},
        {&Controller::standardTrackMetaTextView, &Controller::flippedTrackMetaView, &Controller::trackMetaTextView},
        {&Controller::standardControlsView, &Controller::flippedControlsView, &Controller::controlsView},
    }),
    std::to_array<OutletRow<kit::Button>>({
        {&Controller::standardTrackArtworkButton, &Controller::flippedTrackArtworkButton,
         &Controller::trackArtworkButton},
        {&Controller::standardTrackPlayerLogoButton, &Controller::flippedTrackPlayerLogoButton,
         &Controller::trackPlayerLogoButton},
        {&Controller::standardTrackMetaTextViewTitleButton, &Controller::flippedTrackMetaViewTitleButton,
         &Controller::trackMetaViewTitleButton},
        {&Controller::standardTrackMetaTextViewArtistButton, &Controller::flippedTrackMetaViewArtistButton,
         &Controller::trackMetaViewArtistButton},
        {&Controller::standardTrackMetaTextViewAlbumButton, &Controller::flippedTrackMetaViewAlbumButton,
         &Controller::trackMetaViewAlbumButton},
        {&Controller::standardTrackHeartButton, &Controller::flippedTrackHeartButton, &Controller::trackHeartButton},
        {&Controller::standardControlsViewPreviousButton, &Controller::flippedControlsViewPreviousButton,
         &Controller::controlsViewPreviousButton},
        {&Controller::standardControlsViewPlayPauseButton, &Controller::flippedControlsViewPlayPauseButton,
         &Controller::controlsViewPlayPauseButton},
        {&Controller::standardControlsViewNextButton, &Controller::flippedControlsViewNextButton,
         &Controller::controlsViewNextButton},
        {&Controller::standardControlsViewShuffleButton, &Controller::flippedControlsViewShuffleButton,
         &Controller::controlsViewShuffleButton},
        {&Controller::standardControlsViewRepeatButton, &Controller::flippedControlsViewRepeatButton,
         &Controller::controlsViewRepeatButton},
    }),
    std::to_array<OutletRow<kit::LayoutConstraint>>({
        {&Controller::standardTrackMetaTextViewLeadingConstraint, &Controller::flippedTrackMetaViewTrailingConstraint,
         &Controller::trackMetaArtworkSideConstraint},
        {&Controller::standardControlsViewWidthConstraint, &Controller::flippedControlsViewWidthConstraint,
         &Controller::controlsViewWidthConstraint},
        {&Controller::standardControlsViewPlayPauseLeadingConstraint,
         &Controller::flippedControlsViewPlayPauseLeadingConstraint,
         &Controller::controlsViewPlayPauseLeadingConstraint},
        {&Controller::standardControlsViewPlayPauseTrailingConstraint,
         &Controller::flippedControlsViewPlayPauseTrailingConstraint,
         &Controller::controlsViewPlayPauseTrailingConstraint},
    }),
    std::to_array<OutletRow<kit::Slider>>({
        {&Controller::standardControlsViewVolSlider, &Controller::flippedControlsViewVolSlider,
         &Controller::controlsViewVolSlider},
    }));

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// Item identifiers of the streaming service are base-62 words; anything else would change what
// the link opens, so it opens nothing.
bool isItemIdentifier(const std::string& identifier) {
  // An empty identifier is rejected; the unsigned char parameter keeps isalnum defined for bytes
  // above 127. For example "abc123" passes, while "abc:1" or "a/b" fails.
  return !identifier.empty() &&
         std::all_of(identifier.begin(), identifier.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

void activateFirstRunning(const char* bundleIdentifier) {
  // Only the first running instance is activated; with none running nothing happens.
  const auto running = kit::RunningApplication::runningApplicationsWithBundleIdentifier(bundleIdentifier);
  if (!running.empty())
    running.front()->activateWithOptions(kit::ApplicationActivationOptions::ActivateIgnoringOtherApps);
}

void openSpotifyItem(const char* kind, const kit::Synchronized<std::optional<std::string>>& identifier) {
  // Loaded once, so the check and the URL below both use the same value even if another thread
  // replaces the identifier in between.
  const std::optional<std::string> item = identifier.load();
  // With no identifier there is no link to open, so the Spotify app is brought forward instead.
  if (!item) return activateFirstRunning(spotifyBundleIdentifier);
  // For example kind "album" with item "abc123" opens "spotify:album:abc123"; an identifier that
  // fails the check opens nothing at all.
  if (isItemIdentifier(*item)) kit::Workspace::shared().openURL(std::string("spotify:") + kind + ":" + *item);
}

}  // namespace

std::shared_ptr<BottomViewController> BottomViewController::strongSelf() {
  // shared_from_this only works while a shared_ptr owns the controller; the static cast is sound
  // because the object is a BottomViewController.
  return std::static_pointer_cast<BottomViewController>(shared_from_this());
}

bool BottomViewController::trackViewIsRightOfDock() const {
  // Right of the Dock is the default; only the exact "Left of Dock" value selects the standard
  // set.
  return defaults().stringForKey("trackViewSide") != leftOfDock;
}

void BottomViewController::selectTrackAndControlsLayout() {
  const bool flipped = trackViewIsRightOfDock();
  std::apply(
      [&](const auto&... rows) {
        const auto copy = [&](const auto& table) {
          // Each working reference becomes a strong lock of the chosen outlet; an expired outlet
          // leaves it empty, and later methods then skip it. The fold runs this copy over the
          // View, Button, LayoutConstraint and Slider tables in turn.
          for (const auto& row : table) this->*row.working = (this->*(flipped ? row.flipped : row.standard)).lock();
        };
        (copy(rows), ...);
      },
      outletRows);
  // The looks of the controls set the opacity of these buttons' layers.
  for (const auto& button : {controlsViewPreviousButton, controlsViewPlayPauseButton, controlsViewNextButton})
    if (button) button->setWantsLayer(true);
}

void BottomViewController::updateTrackView(bool animated) {
  // A track view that is off shows in neither set, whatever the storyboard showed at load.
  if (!defaults().boolForKey("showTrackView")) {
    // Both sets are hidden without animation, and the rest is skipped, so artwork, spacing and
    // heart stay as they were.
    setHidden(standardTrackView.lock(), true, false);
    setHidden(flippedTrackView.lock(), true, false);
    return;
  }
  const bool flipped = trackViewIsRightOfDock();
  // Exactly one set shows: flipped true hides the standard view and shows the flipped one, and
  // false does the reverse.
  setHidden(standardTrackView.lock(), flipped, animated);
  setHidden(flippedTrackView.lock(), !flipped, animated);
  if (trackArtworkButton) {
    // A new layer replaces the button's layer on every call; masksToBounds makes the corner radius
    // clip the image.
    auto layer = std::make_shared<kit::Layer>();
    layer->setCornerRadius(artworkCornerRadius);
    layer->setMasksToBounds(true);
    trackArtworkButton->setLayer(std::move(layer));
  }
  // The spacing is first set as if the heart were shown; updateHeartButton may later narrow it to
  // trackMetaSpacingWithoutHeart.
  if (trackMetaArtworkSideConstraint) trackMetaArtworkSideConstraint->animator().setConstant(trackMetaSpacingWithHeart);
  setPlayerLogo();
  // Hidden text also hides the heart, both without animation, and returns before the heart rules
  // below.
  if (defaults().boolForKey("hideTrackTextMeta")) {
    setHidden(trackMetaTextView, true, false);
    setHidden(trackHeartButton, true, false);
    return;
  }
  setHidden(trackMetaTextView, false, animated);
  setHidden(trackHeartButton, false, animated);
  // For Spotify without a Web API connection the heart stays hidden; for players other than
  // Spotify, only hideHeartButton hides it here.
  if (defaults().boolForKey("hideHeartButton") || (currentPlayer() == "Spotify" && !webAPIConnected))
    setHidden(trackHeartButton, true, false);
}

void BottomViewController::refreshTrackView() {
  // Titles and artwork are set only while the track view is on, but the delayed artwork retry and
  // the player logo run either way.
  if (defaults().boolForKey("showTrackView")) {
    if (trackMetaViewTitleButton) trackMetaViewTitleButton->setTitle(albumInfo.title);
    if (trackMetaViewArtistButton) trackMetaViewArtistButton->setTitle(albumInfo.artist);
    if (trackMetaViewAlbumButton) trackMetaViewAlbumButton->setTitle(albumInfo.album);
    setArtworkFromPlayer();
  }
  // The lambda holds a strong reference, so the controller outlives the one-second wait.
  kit::DispatchQueue::main().asyncAfter(artworkRetryDelay, [self = strongSelf()] { self->setArtworkFromPlayer(); });
  setPlayerLogo();
}

void BottomViewController::setArtworkFromPlayer() {
  if (trackArtworkButton) trackArtworkButton->setImage(currentArtwork(dockArtworkTag));
}

void BottomViewController::setPlayerLogo() {
  if (!trackPlayerLogoButton) return;
  // Any player other than "Spotify", including an empty name, gets the Apple Music icon.
  trackPlayerLogoButton->setImage(
      kit::Image::named(currentPlayer() == "Spotify" ? "spotify_icon_green_tiny" : "apple_music_icon_red_tiny"));
}

void BottomViewController::setTrackMetaSpacing(double constant) {
  // Set through the animator, so the change in spacing animates.
  if (trackMetaArtworkSideConstraint) trackMetaArtworkSideConstraint->animator().setConstant(constant);
}

void BottomViewController::showHeart(const std::string& player, bool loved) {
  if (!trackHeartButton) return;
  // For example loved true gives lovedHeartGlyph tinted system red; false gives the not-loved
  // glyph in white.
  const HeartLook& look = loved ? lovedHeart : unlovedHeart;
  trackHeartButton->setTitle(look.glyph);
  trackHeartButton->setContentTintColor(look.tint());
  trackHeartButton->setAccessibilityLabel(heartActionName(player, loved));
}

void BottomViewController::updateHeartButton() {
  // Either hide flag narrows the text spacing and hides the heart without animation, whatever the
  // player.
  if (defaults().boolForKey("hideHeartButton") || defaults().boolForKey("hideTrackTextMeta")) {
    setTrackMetaSpacing(trackMetaSpacingWithoutHeart);
    setHidden(trackHeartButton, true, false);
    return;
  }
  const std::string player = currentPlayer();
  if (player == "Spotify") {
    if (!webAPIConnected) {
      // Without the Web API connection the Spotify saved state cannot be shown, so the heart is
      // hidden.
      setTrackMetaSpacing(trackMetaSpacingWithoutHeart);
      setHidden(trackHeartButton, true, false);
      return;
    }
    setTrackMetaSpacing(trackMetaSpacingWithHeart);
    setHidden(trackHeartButton, false, false);
    // The heart shows at once with whatever glyph it had; only after fetchCurrentlyPlaying and
    // then checkTrackSaved call back does showSavedHeartState redraw it.
    fetchCurrentlyPlaying([self = strongSelf()] { checkTrackSaved([self] { self->showSavedHeartState(); }); });
  } else if (player == "Apple Music") {
    // Players other than Spotify and Apple Music leave spacing and visibility as they were.
    setTrackMetaSpacing(trackMetaSpacingWithHeart);
    setHidden(trackHeartButton, false, false);
    showHeart(player, isCurrentTrackLoved());
  }
}

void BottomViewController::showSavedHeartState() {
  // Ends the Spotify callback chain, showing trackSavedInLibrary as it stands when the chain
  // finishes.
  showHeart("Spotify", trackSavedInLibrary);
  setHidden(trackHeartButton, false, false);
}

void BottomViewController::refreshHeartAfterToggle() {
  const std::string player = currentPlayer();
  if (player == "Spotify")
    showHeart(player, trackSavedInLibrary);
  else if (player == "Apple Music")
    showHeart(player, isCurrentTrackLoved());
  else
    return;
  // An unknown player has already returned above, so visibility is changed only after a heart was
  // drawn, and follows both hide flags.
  setHidden(trackHeartButton, defaults().boolForKey("hideHeartButton") || defaults().boolForKey("hideTrackTextMeta"),
            false);
}

void BottomViewController::postHeartToggled() {
  // observePlacementNotifications listens for this name and answers with refreshHeartAfterToggle.
  kit::NotificationCenter::defaultCenter().postNotificationName(heartToggledNotification);
}

// Apple Music toggles through the player handler and posts only when sendPlayerHandler reports
// success; Spotify needs the Web API connection and chains fetch, check and toggle callbacks
// before posting; any other player does nothing.
void BottomViewController::toggleHeart() {
  const std::string player = currentPlayer();
  if (player == "Apple Music") {
    if (sendPlayerHandler(toggleAppleMusicCurrentTrackLovedHandler)) postHeartToggled();
  } else if (player == "Spotify" && webAPIConnected) {
    fetchCurrentlyPlaying(
        [self = strongSelf()] { checkTrackSaved([self] { toggleTrackSaved([self] { self->postHeartToggled(); }); }); });
  }
}

void BottomViewController::activatePlayer() {
  const std::string player = currentPlayer();
  if (player == "Spotify")
    activateFirstRunning(spotifyBundleIdentifier);
  else if (player == "Apple Music")
    activateFirstRunning(musicBundleIdentifier);
}

void BottomViewController::fetchThenOpenSpotifyItem(void (*linkOperation)()) {
  // linkOperation runs as the fetch callback, so it sees identifiers from that fetch; for other
  // players, or without a connection, the click does nothing.
  if (currentPlayer() == "Spotify" && webAPIConnected) fetchCurrentlyPlaying(linkOperation);
}

void BottomViewController::openSpotifyTrack() { openSpotifyItem("track", currentTrackID); }
void BottomViewController::openSpotifyArtist() { openSpotifyItem("artist", currentArtistID); }
void BottomViewController::openSpotifyAlbum() { openSpotifyItem("album", currentAlbumID); }

// The artwork and the album title both open the album.
void BottomViewController::artworkButtonClicked(kit::Control&) { fetchThenOpenSpotifyItem(openSpotifyAlbum); }
void BottomViewController::playerLogoButtonClicked(kit::Control&) { activatePlayer(); }
void BottomViewController::trackTitleButtonClicked(kit::Control&) { fetchThenOpenSpotifyItem(openSpotifyTrack); }
void BottomViewController::trackArtistButtonClicked(kit::Control&) { fetchThenOpenSpotifyItem(openSpotifyArtist); }
void BottomViewController::trackAlbumButtonClicked(kit::Control&) { fetchThenOpenSpotifyItem(openSpotifyAlbum); }
void BottomViewController::trackHeartButtonClicked(kit::Control&) { toggleHeart(); }

}  // namespace zentrel
