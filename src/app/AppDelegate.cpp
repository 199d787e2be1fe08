/*
 * Sets the program up at launch and keeps the Dock bar window and the progress bar window in step
 * with the preferences, the player apps and the Dock's edge. setUpAtLaunch writes the missing
 * defaults, opens windows when a player is known, reads the stored account now and again on a
 * keychain unlock, and registers observers that hold the delegate only weakly. Those observers'
 * handlers close and reopen windows through showDockWindow and showProgressBarWindow, which pick a
 * storyboard controller, hide its content while the Dock is hidden, and place the window. The Dock
 * edge seen at launch is kept in a shared string that only the screen-parameters handler reads and
 * updates.
 */
#include "app/AppDelegate.h"

#include <variant>

#include "app/Global/Global.h"
#include "kit/appkit/Alert.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Date.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/security/Keychain.h"
#include "kit/services/AppService.h"
#include "kit/services/ScriptBridge.h"
#include "kit/services/Workspace.h"

namespace zentrel {
namespace {

// Stands for the moment of the launch in the defaults table.
struct LaunchMoment {};
using LaunchDefault = std::variant<bool, const char*, LaunchMoment>;

// Written in this order, each only when its key has no value at all.
constexpr std::pair<const char*, LaunchDefault> launchDefaults[] = {
    {"showTrackView", true},
    {"trackViewSide", "Left of Dock"},
    {"hideTrackTextMeta", false},
    {"showControls", true},
    {"controlsStyle", "Automatic"},
    {"controlsSize", "Manspreading"},
    {"showVolumeControl", false},
    {"hideHeartButton", false},
    {"showProgressInDock", false},
    {"progressInDockDirection", "Longways"},
    {"progressInDockColor", "Green"},
    {"showDockVisualizer", true},
    {"dockVisualizer", "Tone"},
    {"enableVisualizerAlwaysOn", true},
    {"showDockTint", false},
    {"dockTintColor", "Cyan"},
    {"showProgressBar", true},
    {"progressBarWindowLevel", "Behind Other Apps"},
    {"progressBarColor", "Magenta"},
    {"showProgressBarTrackMeta", false},
    {"statusBarTrackInfo", "Icon"},
    {"popoverProgressBarColor", "Magenta"},
    {"popoverOutsideClickCloses", true},
    {"appleMusicIsPreferredPlayer", false},
    {"spotifyIsPreferredPlayer", true},
    {"preferredPlayer", "Spotify"},
    {"showDockIcon", false},
    {"dockIconImage", "Current Album Art"},
    {"openAtLogin", false},
    {"forceBuiltInMicInput", true},
    {"lastUpdateCheckDateTime", LaunchMoment{}},
    {"automaticallyOpenUpdatesTab", true},
};

// Only these keys get a defaults observer, and observeValueForKeyPath acts on each of them.
constexpr const char* observedKeys[] = {"openAtLogin", "showDockIcon", "showProgressBar"};

// Seven days: 7 × 24 × 3600 = 604800 seconds.
constexpr double secondsBetweenUpdateChecks = 604800;
constexpr double progressBarWindowHeight = 39;

// Entries already holding any stored object are skipped, so the user's choices survive. Every
// LaunchMoment entry gets the same date, read once before the loop.
void writeLaunchDefaults(kit::UserDefaults& defaults) {
  const kit::Date launch = kit::Date::now();
  for (const auto& [key, value] : launchDefaults) {
    if (defaults.objectForKey(key)) continue;
    std::visit(
        [&, key = key](const auto& held) {
          using T = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<T, bool>) {
            defaults.setBool(held, key);
          } else if constexpr (std::is_same_v<T, const char*>) {
            defaults.setString(held, key);
          } else {
            // On a first run this stores the launch itself as the last update check, so
            // updateCheckIsDue is false on that launch and a check first falls due a week later.
            defaults.setDate(launch, key);
          }
        },
        value);
  }
}

// All three conditions must hold, so a second notification or launch step cannot open a second bar
// while one is shown.
bool shouldOpenProgressBar() {
  return dockPosition() == "bottom" && kit::UserDefaults::standard().boolForKey("showProgressBar") &&
         !progressBarWindowShown;
}

// With no stored access token, the tokens held in memory are left untouched. Both tokens are
// stored before the connection check runs.
void readStoredAccount() {
  const auto tokens = loadWebAPITokens();
  if (!tokens.accessToken) return;
  accessToken.store(tokens.accessToken);
  refreshToken.store(tokens.refreshToken);
  // The surfaces learn of a connection only from this notification; after an unlock they are shown
  // already and would show no heart until the player next changed.
  checkWebAPIConnection([] {
    if (webAPIConnected) kit::NotificationCenter::defaultCenter().postNotificationName(spotifyConnectionStatusChangeNotification);
  });
}

// The window still opens; only its content view is hidden while the Dock is hidden.
void hideContentWhileDockHidden(kit::WindowController& controller) {
  if (!isDockHidden()) return;
  if (auto content = controller.contentViewController()) content->view()->setHidden(true);
}

}  // namespace

// No stored date means not due. The comparison is strict: a check 700000 s ago is due, one exactly
// 604800 s ago is not, and a future date gives a negative difference.
bool updateCheckIsDue(std::optional<kit::Date> lastUpdateCheck, kit::Date now) {
  return lastUpdateCheck &&
         now.timeIntervalSince1970() - lastUpdateCheck->timeIntervalSince1970() > secondsBetweenUpdateChecks;
}

AppDelegate::AppDelegate() : storyboard("Zentrel") { kit::ScriptBridge::loadBundleScripts(); }

void AppDelegate::applicationDidFinishLaunching() { setUpAtLaunch(); }

void AppDelegate::applicationWillTerminate() {}

// The version and the defaults are written first, so every read below finds a value for each key
// in the table.
void AppDelegate::setUpAtLaunch() {
  auto& defaults = kit::UserDefaults::standard();
  defaults.setString(kit::Bundle::main().shortVersionString(), "appVersion");
  writeLaunchDefaults(defaults);

  if (defaults.boolForKey("showDockIcon")) kit::Application::shared().setActivationPolicy(kit::ActivationPolicy::Regular);

  // Shared with the screen-parameters handler, which compares against it and overwrites it after
  // each edge change.
  auto keptDockEdge = std::make_shared<std::string>(dockPosition());

  // With no player, no window opens here; playerAppLaunched opens them later.
  if (currentPlayer() != "none") {
    if (!dockWindowShown) showDockWindow();
    if (shouldOpenProgressBar()) showProgressBarWindow();
  }

  // A store locked now holds the account back until it is unlocked; a run that has tokens by then
  // keeps its own, which may be newer than the stored ones.
  kit::NotificationCenter::defaultCenter().addObserverForName(
      kit::Keychain::keychainDidUnlockNotification, nullptr, [](const kit::Notification&) {
        // A run that already holds an access token keeps it.
        if (!accessToken.load()) readStoredAccount();
      });
  readStoredAccount();

  // weak_from_this is empty unless the delegate is owned by a shared_ptr; then every handler below
  // finds nothing to lock and does nothing.
  const std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
  auto& workspaceCenter = kit::Workspace::shared().notificationCenter();
  workspaceCenter.addObserverForName(kit::workspaceDidLaunchApplicationNotification, nullptr,
                                     [weakSelf](const kit::Notification& notification) {
                                       if (auto self = weakSelf.lock()) self->playerAppLaunched(notification);
                                     });
  workspaceCenter.addObserverForName(kit::workspaceDidTerminateApplicationNotification, nullptr,
                                     [weakSelf](const kit::Notification& notification) {
                                       if (auto self = weakSelf.lock()) self->playerAppTerminated(notification);
                                     });
  kit::NotificationCenter::defaultCenter().addObserverForName(
      kit::applicationDidChangeScreenParametersNotification, nullptr,
      [weakSelf, keptDockEdge](const kit::Notification& notification) {
        if (auto self = weakSelf.lock()) self->screenParametersChanged(notification, *keptDockEdge);
      });

  for (const char* key : observedKeys)
    defaults.addObserver(key, [weakSelf](const std::string& keyPath) {
      if (auto self = weakSelf.lock()) self->observeValueForKeyPath(keyPath);
    });

  if (updateCheckIsDue(defaults.dateForKey("lastUpdateCheckDateTime"), kit::Date::now())) {
    checkForUpdates([weakSelf] {
      if (auto self = weakSelf.lock()) self->finishUpdateCheck();
    });
  }

  // Applied at every launch, so the login registration follows the stored preference.
  applyOpenAtLogin();
}

void AppDelegate::showDockWindow() {
  const std::string edge = dockPosition();
  // Any edge other than left or right uses the bottom controller.
  const char* identifier = edge == "left"    ? "Left Window Controller"
                           : edge == "right" ? "Right Window Controller"
                                             : "Bottom Window Controller";
  dockWindow = storyboard.instantiateController<kit::WindowController>(identifier);
  hideContentWhileDockHidden(*dockWindow);

  auto window = dockWindow->window();
  window->setFrame(dockBarWindowFrame(edge), true);
  window->orderFrontRegardless();
}

void AppDelegate::showProgressBarWindow() {
  progressBarWindow = storyboard.instantiateController<kit::WindowController>("Progress Bar Window Controller");
  hideContentWhileDockHidden(*progressBarWindow);

  auto window = progressBarWindow->window();
  // The bar spans the screen's width, 39 points high, starting at the bottom Dock bar frame's
  // maximum Y.
  const kit::Rect dockBar = dockBarWindowFrame("bottom");
  window->setFrame(kit::makeRect(0, kit::rectGetMaxY(dockBar), static_cast<double>(screenWidth()),
                                 progressBarWindowHeight),
                   true);
  window->orderFrontRegardless();
  // Any other level setting leaves the window at the controller's own level.
  if (kit::UserDefaults::standard().stringForKey("progressBarWindowLevel") == "Always On Top")
    window->setLevel(kit::floatingWindowLevel);
}

void AppDelegate::playerAppLaunched(const kit::Notification& notification) {
  if (!concernsPlayer(notification)) return;
  if (!dockWindowShown) showDockWindow();
  if (shouldOpenProgressBar()) showProgressBarWindow();
}

void AppDelegate::playerAppTerminated(const kit::Notification& notification) {
  if (!concernsPlayer(notification)) return;
  // A remaining known player keeps the windows; only when none is left do they close and the icon
  // image reset.
  if (currentPlayer() != "none") return;
  if (dockWindowShown && dockWindow) dockWindow->close();
  if (progressBarWindowShown && progressBarWindow) progressBarWindow->close();
  kit::Application::shared().setApplicationIconImage(nullptr);
}

void AppDelegate::screenParametersChanged(const kit::Notification&, std::string& keptDockEdge) {
  // Screen changes that leave the Dock on the same edge keep the windows as they are.
  if (dockPosition() == keptDockEdge) return;
  if (dockWindowShown && dockWindow) dockWindow->close();
  if (progressBarWindowShown && progressBarWindow) progressBarWindow->close();
  // The window reopens with the new edge's controller only if dockWindowShown reads false by now.
  if (!dockWindowShown) showDockWindow();
  if (shouldOpenProgressBar()) showProgressBarWindow();
  keptDockEdge = dockPosition();
}

void AppDelegate::observeValueForKeyPath(const std::string& keyPath) {
  auto& defaults = kit::UserDefaults::standard();
  if (keyPath == "openAtLogin") {
    applyOpenAtLogin();
  } else if (keyPath == "showDockIcon") {
    if (defaults.boolForKey("showDockIcon")) {
      kit::Application::shared().setActivationPolicy(kit::ActivationPolicy::Regular);
    } else {
      kit::Alert alert;
      // Named as the settings check box names it: on this desktop the icon shows in the task bar.
      alert.messageText = "Task Bar Icon Disabled";
      alert.informativeText = "The Zentrel app icon will not appear in the task bar the next time Zentrel is launched.";
      alert.runModal();
    }
  } else if (keyPath == "showProgressBar") {
    // Switched off, the bar hides its own view, and switched on again it shows it: an open window
    // stays, or turning the bar on would make it disappear.
    if (defaults.boolForKey("showProgressBar") && dockPosition() == "bottom" && !progressBarWindowShown)
      showProgressBarWindow();
  }
}

// Brings the current player's first running instance forward instead of showing a window here; any
// other player value activates nothing.
bool AppDelegate::applicationShouldHandleReopen(bool) {
  const std::string player = currentPlayer();
  const char* identifier = player == "Spotify"       ? spotifyBundleIdentifier
                           : player == "Apple Music" ? musicBundleIdentifier
                                                     : nullptr;
  if (identifier) {
    const auto running = kit::RunningApplication::runningApplicationsWithBundleIdentifier(identifier);
    if (!running.empty()) running.front()->activateWithOptions(kit::ApplicationActivationOptions::ActivateIgnoringOtherApps);
  }
  return false;
}

void AppDelegate::applyOpenAtLogin() {
  auto& service = kit::AppService::mainAppService();
  // A failed registration changes nothing the user can see; the preference keeps its value.
  if (kit::UserDefaults::standard().boolForKey("openAtLogin")) {
    (void)service.registerService();
  } else {
    (void)service.unregisterService();
  }
}

}  // namespace zentrel
