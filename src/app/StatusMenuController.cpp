/*
 * Builds the status item's title from the "statusBarTrackInfo" setting and the current track, and
 * keeps the status item and its now-playing popover up to date. awakeFromNib wires the button,
 * loads the popover's content from the storyboard, applies the current settings, and then
 * subscribes to player launches and quits, player notifications, the reattach request and three
 * settings keys. Each callback holds only a weak pointer, so it does nothing once the controller
 * is gone; the controller must already be owned by a shared_ptr when awakeFromNib runs, or
 * weak_from_this is empty and no callback ever acts. A reattach closes the popover with a flag
 * set, and popoverDidClose then shows it under the item again.
 */
#include "app/StatusMenuController.h"

#include <optional>

#include "app/Global/Global.h"
#include "app/Global/PlayerNotifications.h"
#include "kit/appkit/Image.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/foundation/UserPerceivedCharacters.h"
#include "kit/services/Workspace.h"

namespace zentrel {
namespace {

// The same dash with spaces that appears inside the "Song — Artist" setting values, so joined
// titles read like the setting's name.
constexpr const char* separator = " — ";
constexpr const char* ellipsis = "…";
constexpr double titleFontSize = 11.0;
constexpr double titleFirstLineHeadIndent = 4.0;

// The settings keys watched for changes; observeValueForKeyPath routes each one to a title update
// or a popover behaviour update.
constexpr const char* observedKeys[] = {"statusBarTrackInfo", "preferredPlayer", "popoverOutsideClickCloses"};

// The part cut to its first `limit` characters, and an ellipsis after it when it was longer. A
// character is what the reader sees as one: a flag or an accented letter is never cut apart.
std::string limited(const std::string& part, std::size_t limit) {
  // The kept view is compared with the part by byte size: an equal size means nothing was cut, so
  // a 50-character title under a limit of 45 becomes its first 45 characters followed by the
  // ellipsis.
  const std::string_view kept = kit::leadingCharacters(part, limit);
  if (kept.size() == part.size()) return part;
  return std::string(kept) + ellipsis;
}

}  // namespace

std::optional<std::string> statusItemTitle(const std::string& statusBarTrackInfo, const std::string& title,
                                           const std::string& artist, const std::string& album) {
  // The single-part settings allow 45 characters; an empty part gives an empty title, not the
  // icon.
  if (statusBarTrackInfo == "Song") return limited(title, 45);
  if (statusBarTrackInfo == "Artist") return limited(artist, 45);
  if (statusBarTrackInfo == "Album") return limited(album, 45);
  if (statusBarTrackInfo == "Song — Artist") {
    const bool both = !title.empty() && !artist.empty();
    // The separator appears only when both parts are non-empty, so a title "A" with no artist
    // gives just "A".
    return limited(title, 40) + (both ? separator : "") + limited(artist, 40);
  }
  if (statusBarTrackInfo == "Song — Artist — Album") {
    // With no title but an artist "A" and an album "L", the first separator is dropped and the
    // result is "A — L".
    return limited(title, 35) + (title.empty() ? "" : separator) + limited(artist, 35) +
           (title.empty() && artist.empty() ? "" : separator) + limited(album, 35);
  }
  // Any other value, including the empty string used when the setting is missing, means the icon
  // is shown alone.
  return std::nullopt;
}

// The item has variable length so it can grow to fit the title; the storyboard name must match the
// one the scenes are registered under.
StatusMenuController::StatusMenuController()
    : storyboard("Zentrel"),
      item(kit::StatusBar::systemStatusBar().statusItemWithLength(kit::variableStatusItemLength)),
      nowPlayingPopover(std::make_unique<kit::Popover>()) {}

void StatusMenuController::awakeFromNib() {
  const std::weak_ptr<StatusMenuController> weakSelf = weak_from_this();
  if (auto button = item->button()) {
    // Starts with no image; updateStatusItemTitle below chooses between icon and text.
    button->setImagePosition(kit::ImagePosition::NoImage);
    button->setImage(kit::Image::named("menu_bar_icon"));
    button->setAction([weakSelf](kit::Control&) {
      if (auto self = weakSelf.lock()) self->togglePopover();
    });
  }
  // The popover's content is built once here and reused every time the popover is shown.
  nowPlayingPopover->setContentViewController(
      storyboard.instantiateController<kit::ViewController>("Status Popover View Controller"));
  // The popover keeps a plain pointer to this controller as its delegate, which relies on the
  // controller living as long as the popover.
  nowPlayingPopover->setDelegate(this);
  // Behaviour and title are applied once before the observers are set up, so the item shows the
  // current state before any change arrives.
  applyPopoverBehavior();
  updateStatusItemTitle();

  const auto refreshTitle = [weakSelf](const kit::Notification&) {
    if (auto self = weakSelf.lock()) self->updateStatusItemTitle();
  };
  auto& workspaceCenter = kit::Workspace::shared().notificationCenter();
  // Launches and quits of any application arrive here; only those that concernsPlayer accepts lead
  // to a title update.
  for (const char* name : {kit::workspaceDidLaunchApplicationNotification, kit::workspaceDidTerminateApplicationNotification}) {
    workspaceCenter.addObserverForName(name, nullptr, [refreshTitle](const kit::Notification& notification) {
      if (concernsPlayer(notification)) refreshTitle(notification);
    });
  }
  auto& distributedCenter = kit::DistributedNotificationCenter::defaultCenter();
  // Each player's notification updates the title only while that player is the current one, so the
  // other player's traffic is ignored.
  distributedCenter.addObserverForName(musicPlayerInfoNotification, nullptr,
                                       [refreshTitle](const kit::Notification& notification) {
                                         if (currentPlayer() == "Apple Music") refreshTitle(notification);
                                       });
  distributedCenter.addObserverForName(spotifyPlaybackStateNotification, nullptr,
                                       [refreshTitle](const kit::Notification& notification) {
                                         if (currentPlayer() == "Spotify") refreshTitle(notification);
                                       });
  kit::NotificationCenter::defaultCenter().addObserverForName(
      reattachButtonClickedNotification, nullptr, [weakSelf](const kit::Notification&) {
        if (auto self = weakSelf.lock()) self->reattachPopover();
      });

  // One observer per key, each forwarding the key path to observeValueForKeyPath.
  for (const char* key : observedKeys) {
    kit::UserDefaults::standard().addObserver(key, [weakSelf](const std::string& keyPath) {
      if (auto self = weakSelf.lock()) self->observeValueForKeyPath(keyPath);
    });
  }
}

void StatusMenuController::updateStatusItemTitle() {
  auto button = item->button();
  if (!button) return;
  button->setEnabled(true);
  // The indent is written back into the stored paragraph style on every update, before any text is
  // built from it.
  statusItemButtonAppearanceParagraphStyle.firstLineHeadIndent = titleFirstLineHeadIndent;

  const TrackInfo track = currentTrackInfo();
  // When there is no player or playback is stopped, only the icon is shown and no text is built.
  if (currentPlayer() == "none" || playerState() == "Stopped") {
    button->setImagePosition(kit::ImagePosition::ImageOnly);
    return;
  }
  const auto setting = kit::UserDefaults::standard().stringForKey("statusBarTrackInfo");
  // A missing setting is read as an empty string, which statusItemTitle answers with the icon
  // alone.
  const auto text = statusItemTitle(setting.value_or(""), track.title, track.artist, track.album);
  if (!text) {
    button->setImagePosition(kit::ImagePosition::ImageOnly);
    return;
  }
  // A text title replaces the icon entirely, and it is drawn in the menu-bar font at 11 points.
  button->setImagePosition(kit::ImagePosition::NoImage);
  kit::TextAttributes attributes;
  attributes.font = kit::Font::menuBarFontOfSize(titleFontSize);
  attributes.paragraphStyle = statusItemButtonAppearanceParagraphStyle;
  button->setAttributedTitle(kit::AttributedString(*text, attributes));
}

void StatusMenuController::applyPopoverBehavior() {
  // True gives the transient behaviour, in which a click outside closes the popover; false gives
  // the semitransient one.
  const bool outsideClickCloses = kit::UserDefaults::standard().boolForKey("popoverOutsideClickCloses");
  nowPlayingPopover->setBehavior(outsideClickCloses ? kit::PopoverBehavior::Transient
                                                    : kit::PopoverBehavior::Semitransient);
}

void StatusMenuController::togglePopover() {
  if (nowPlayingPopover->isShown()) {
    nowPlayingPopover->close();
    return;
  }
  // The shown notification is posted before the popover appears; animation is off for this one
  // show and turned back on right after.
  kit::NotificationCenter::defaultCenter().postNotificationName(attachedPopoverShownNotification, nullptr);
  nowPlayingPopover->setAnimates(false);
  showPopoverUnderItem();
  nowPlayingPopover->setAnimates(true);
}

// Always allows the user to drag the popover off the status item into its own window.
bool StatusMenuController::popoverShouldDetach(kit::Popover&) { return true; }

void StatusMenuController::popoverDidDetach(kit::Popover&) {
  kit::NotificationCenter::defaultCenter().postNotificationName(popoverDetachedNotification, nullptr);
}

void StatusMenuController::popoverDidClose(kit::Popover&) {
  // Acts only on a close that reattachPopover started; any other close leaves the popover hidden.
  if (!reattachButtonJustClicked) return;
  showPopoverUnderItem();
  // The popover reappears under the item without animation, because reattachPopover turned
  // animation off, and is animated again only after that.
  nowPlayingPopover->setAnimates(true);
  reattachButtonJustClicked = false;
}

void StatusMenuController::observeValueForKeyPath(const std::string& keyPath) {
  if (keyPath == "statusBarTrackInfo" || keyPath == "preferredPlayer") updateStatusItemTitle();
  if (keyPath == "popoverOutsideClickCloses") applyPopoverBehavior();
}

void StatusMenuController::reattachPopover() {
  // The flag must be set before the close so that popoverDidClose sees it; closing without
  // animation lets the reopened popover appear at once.
  reattachButtonJustClicked = true;
  nowPlayingPopover->setAnimates(false);
  nowPlayingPopover->close();
}

void StatusMenuController::showPopoverUnderItem() {
  // Anchored to the button's bounds at the MinY edge; without a button the popover is not shown.
  if (auto button = item->button()) nowPlayingPopover->showRelativeToRect(button->bounds(), *button, kit::RectEdge::MinY);
}

}  // namespace zentrel
