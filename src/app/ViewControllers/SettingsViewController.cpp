/*
 * Drives the settings window's own logic. On load it may switch to the Updates tab, then enables
 * or disables the dependent controls from the stored "show" switches. While on screen it watches
 * the connection-status notification and every key in observedKeys through blocks that hold it
 * weakly, and a change to any of those keys re-runs updateControlStates. viewWillDisappear and the
 * destructor remove these observers, and viewDidDisappear posts the settings-closed notification.
 * Selecting the logins tab refreshes the account button, either after a connection check or at
 * once when no access token is stored.
 */
#include "app/ViewControllers/SettingsViewController.h"

#include <initializer_list>

#include "app/Global/Global.h"
#include "app/Global/SpotifyAuthorization.h"
#include "app/ViewControllers/Outlet.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

namespace zentrel {
namespace {

// The switches whose changes the window follows while it is on screen, in the order observed.
constexpr const char* observedKeys[] = {
    "showTrackView", "trackViewSide", "showControls",       "showProgressBar",
    "showDockIcon",  "showDockTint",  "showDockVisualizer", "showProgressInDock",
};
// The two values of trackViewSide. The label shows the side not chosen: leftOfDock gives
// rightOfDock, and any other value or none gives leftOfDock.
constexpr const char* leftOfDock = "Left of Dock";
constexpr const char* rightOfDock = "Right of Dock";

// The account button, by the first row whose condition holds: connected, then no network, then
// ready to connect.
struct ConnectButtonLook {
  bool enabled;
  kit::Color tint;
  const char* title;
  // None: the plain title.
  std::optional<kit::Font> titleFont;
};

// For example, with webAPIConnected and webAPINetworkError both set, the first row wins and the
// button reads "Connected", disabled and green.
ConnectButtonLook connectButtonLook() {
  if (webAPIConnected)
    return {false, kit::Color::systemGreenColor(), "Connected", kit::Font::systemFontOfSize(13, kit::FontWeight::Medium)};
  if (webAPINetworkError)
    return {false, kit::Color::labelColor(), "No internet connection", kit::Font::systemFontOfSize(13)};
  return {true, kit::Color::controlTextColor(), "Connect", std::nullopt};
}

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

}  // namespace

// Removes whatever observers are still registered; after viewWillDisappear both holders are empty,
// so nothing is removed twice.
SettingsViewController::~SettingsViewController() {
  if (connectionStatusObserver) kit::NotificationCenter::defaultCenter().removeObserver(*connectionStatusObserver);
  for (const auto token : keyObservations) defaults().removeObserver(token);
}

// shared_from_this needs the controller to be owned by a shared_ptr already; the cast only narrows
// the pointer back to this class.
std::weak_ptr<SettingsViewController> SettingsViewController::weakFromThis() {
  return std::static_pointer_cast<SettingsViewController>(shared_from_this());
}

void SettingsViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  // The flag is a one-shot request, cleared after use so a later load does not switch tabs again.
  if (openSettingsOnUpdatesTab) {
    connected(tabView)->selectTabViewItem(*connected(udpatesTabView));
    openSettingsOnUpdatesTab = false;
  }
  updateControlStates();
}

void SettingsViewController::viewDidAppear() {
  kit::ViewController::viewDidAppear();
  const auto weakSelf = weakFromThis();
  // Registered on each appearance and removed in viewWillDisappear, so the observers exist only
  // while the view is on screen and are never doubled.
  connectionStatusObserver = kit::NotificationCenter::defaultCenter().addObserverForName(
      spotifyConnectionStatusChangeNotification, nullptr, [weakSelf](const kit::Notification&) {
        if (const auto self = weakSelf.lock()) self->updateConnectButton();
      });
  for (const char* key : observedKeys)
    keyObservations.push_back(defaults().addObserver(key, [weakSelf](const std::string& keyPath) {
      if (const auto self = weakSelf.lock()) self->observeValueForKeyPath(keyPath);
    }));
}

void SettingsViewController::viewWillDisappear() {
  kit::ViewController::viewWillDisappear();
  if (connectionStatusObserver) kit::NotificationCenter::defaultCenter().removeObserver(*connectionStatusObserver);
  connectionStatusObserver.reset();
  for (const auto token : keyObservations) defaults().removeObserver(token);
  keyObservations.clear();
}

void SettingsViewController::viewDidDisappear() {
  kit::ViewController::viewDidDisappear();
  kit::NotificationCenter::defaultCenter().postNotificationName(settingsWindowClosedNotification);
}

// Any key path outside observedKeys is ignored. Every observed key leads to the same full refresh
// rather than a per-key update.
void SettingsViewController::observeValueForKeyPath(const std::string& keyPath) {
  for (const char* key : observedKeys)
    if (keyPath == key) return updateControlStates();
}

void SettingsViewController::updateControlStates() {
  updateConnectButton();

  // Each listed control is enabled exactly when the key's boolean preference is true.
  const auto enableBy = [](const char* key, std::initializer_list<std::shared_ptr<kit::Control>> controls) {
    const bool enabled = defaults().boolForKey(key);
    for (const auto& control : controls) control->setEnabled(enabled);
  };
  enableBy("showTrackView", {connected(trackViewSidePopUp), connected(hideTrackMetaCheckbox)});
  connected(trackViewSideOppositeLabel)
      ->setStringValue(defaults().stringForKey("trackViewSide") == leftOfDock ? rightOfDock : leftOfDock);
  enableBy("showControls",
           {connected(controlsStylePopUp), connected(controlsSizePopUp), connected(showVolControlCheckbox)});
  enableBy("showProgressBar", {connected(progressBarWindowLevelPopUp), connected(progressBarColorPopUp),
                               connected(showProgressBarTrackDetailsCheckBox)});
  enableBy("showDockVisualizer", {connected(enableVisualizerAlwaysOnCheckBox), connected(dockVisualizerPopUp)});
  enableBy("showDockTint", {connected(dockTintColorPopUp)});
  enableBy("showProgressInDock", {connected(progressInDockColorPopUp), connected(progressInDockDirectionPopUp)});
  enableBy("showDockIcon", {connected(dockIconImagePopUp)});
}

// Applies the row chosen by connectButtonLook. A disabled button also loses its border, so
// "Connected" and the network message read as status text rather than as a button.
void SettingsViewController::updateConnectButton() {
  const ConnectButtonLook look = connectButtonLook();
  const auto button = connected(connectSpotifyButton);
  button->setEnabled(look.enabled);
  button->setBordered(look.enabled);
  button->setContentTintColor(look.tint);
  // Without a font the title stays plain.
  if (!look.titleFont) return button->setTitle(look.title);
  // The tint colours only a plain title; an attributed one carries it as its colour.
  kit::TextAttributes attributes;
  attributes.font = look.titleFont;
  attributes.foregroundColor = look.tint;
  button->setAttributedTitle(kit::AttributedString(look.title, attributes));
}

// Writes the choice three ways, as the player name and two opposite flags, so readers of any of
// these keys agree. Any state of the first radio button other than On selects the streaming
// client.
void SettingsViewController::defaultPlayer(kit::Control&) {
  if (connected(appleMusicRadioButton)->state() == kit::ControlStateValue::On) {
    defaults().setString("Apple Music", "preferredPlayer");
    defaults().setBool(true, "appleMusicIsPreferredPlayer");
    defaults().setBool(false, "spotifyIsPreferredPlayer");
  } else {
    defaults().setString("Spotify", "preferredPlayer");
    defaults().setBool(true, "spotifyIsPreferredPlayer");
    defaults().setBool(false, "appleMusicIsPreferredPlayer");
  }
}

void SettingsViewController::connectSpotifyAccount(kit::Control&) { startSpotifyAuthorization(); }

// The namespace qualification reaches the free function of the same name instead of calling this
// member again.
void SettingsViewController::startSpotifyAuthorization() { zentrel::startSpotifyAuthorization(); }

// Tabs are recognised by their labels, so the storyboard's labels must match these strings for the
// refreshes to run.
void SettingsViewController::tabViewWillSelectTabViewItem(kit::TabView&, kit::TabViewItem& item) {
  if (item.label() == "Streaming Logins") {
    // With a stored access token, the button waits for checkWebAPIConnection's callback. Without
    // one, the connection is marked lost and the button redrawn at once.
    if (loadWebAPITokens().accessToken) {
      checkWebAPIConnection([weakSelf = weakFromThis()] {
        if (const auto self = weakSelf.lock()) self->updateConnectButton();
      });
    } else {
      webAPIConnected = false;
      updateConnectButton();
    }
  } else if (item.label() == "Updates") {
    updatesTabWillBeSelected();
  }
}

}  // namespace zentrel
