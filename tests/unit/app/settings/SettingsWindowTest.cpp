/*
 * Tests the settings window through SettingsWorld. The cases cover opening by desktop action, an
 * action asked for before launch, the connect button's states, controls that follow their switch,
 * and the opposite-side label. They also cover the player radio buttons, closing without leftover
 * observers, and opening on the updates tab. Settings go through the standard user defaults and
 * globals such as webAPIConnected. The open window is expected to follow notifications and key
 * changes as they happen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/Resources/BundleResources.h"
#include "app/ViewControllers/SettingsViewController.h"
#include "kit/appkit/Application.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "unit/app/settings/SettingsWorld.h"

namespace {

using settingstest::boundControl;
using settingstest::click;
using settingstest::SettingsWorld;
using zentrel::SettingsViewController;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

TEST(SettingsWindow, TheDesktopActionOpensOneFloatingWindowAndRaisesIt) {
  SettingsWorld world;
  ASSERT_TRUE(world.openSettings());
  auto* window = world.shownWindow("Zentrel Settings");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->level(), kit::floatingWindowLevel);
  EXPECT_FALSE(window->isBorderless());
  EXPECT_FALSE(window->isAuxiliary());
  // keyRequests counts the requests to make the window key: 1 after opening here, 2 after asking
  // again below.
  EXPECT_EQ(world.keyRequests(*window), 1);

  // Asked again while open, the same window comes forward.
  kit::Application::shared().performDesktopAction("settings");
  EXPECT_EQ(world.shownWindows("Zentrel Settings").size(), 1u);
  EXPECT_EQ(world.keyRequests(*window), 2);
}

TEST(SettingsWindow, AnActionAskedForBeforeTheLaunchWaitsForIt) {
  SettingsWorld world;
  auto& application = kit::Application::shared();
  // Resetting leaves the application unlaunched, so bundle resources are registered again. The
  // "settings" action then waits, and only finishLaunching shows the window.
  application.reset();
  zentrel::registerBundleResources();
  application.performDesktopAction("settings");
  EXPECT_TRUE(world.shownWindows("Zentrel Settings").empty());
  application.finishLaunching();
  EXPECT_EQ(world.shownWindows("Zentrel Settings").size(), 1u);
}

TEST(SettingsWindow, ConnectButtonShowsTheConnectionState) {
  static const struct {
    const char* name;
    bool connected;
    bool networkError;
    bool enabled;
    kit::Color tint;
    const char* title;
    std::optional<kit::Font> font;  // none: a plain title
  } cases[] = {
      {"connected", true, false, false, kit::Color::systemGreenColor(), "Connected",
       kit::Font::systemFontOfSize(13, kit::FontWeight::Medium)},
      // Connected wins over a network error seen earlier.
      {"connected after a network error", true, true, false, kit::Color::systemGreenColor(), "Connected",
       kit::Font::systemFontOfSize(13, kit::FontWeight::Medium)},
      {"no network", false, true, false, kit::Color::labelColor(), "No internet connection",
       kit::Font::systemFontOfSize(13)},
      {"not connected", false, false, true, kit::Color::controlTextColor(), "Connect", std::nullopt},
  };
  // Connected wins over a network error. Only the unconnected state enables and borders the
  // button. No font means the button uses its plain title, with an empty styled title.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    SettingsWorld world;
    const auto settings = world.openSettings();
    ASSERT_TRUE(settings);
    zentrel::webAPIConnected = row.connected;
    zentrel::webAPINetworkError = row.networkError;
    // The window follows the account's changes while it is open.
    kit::NotificationCenter::defaultCenter().postNotificationName(zentrel::spotifyConnectionStatusChangeNotification);

    const auto button = settings->connectSpotifyButton.lock();
    EXPECT_EQ(button->isEnabled(), row.enabled);
    EXPECT_EQ(button->isBordered(), row.enabled);
    EXPECT_EQ(button->contentTintColor(), row.tint);
    EXPECT_EQ(button->title(), row.title);
    if (row.font) {
      ASSERT_EQ(button->attributedTitle().runs().size(), 1u);
      EXPECT_EQ(button->attributedTitle().runs().front().attributes.font, row.font);
    } else {
      EXPECT_TRUE(button->attributedTitle().empty());
    }
  }
}

TEST(SettingsWindow, StreamingLoginsWithoutStoredTokenShowsConnect) {
  SettingsWorld world;
  const auto settings = world.openSettings();
  ASSERT_TRUE(settings);
  zentrel::webAPIConnected = true;
  // Selecting the tab with no stored token clears webAPIConnected, so the button goes back to an
  // enabled Connect.
  settingstest::selectTab(*settings, "Streaming Logins");
  EXPECT_FALSE(zentrel::webAPIConnected);
  EXPECT_EQ(settings->connectSpotifyButton.lock()->title(), "Connect");
  EXPECT_TRUE(settings->connectSpotifyButton.lock()->isEnabled());
}

// Each switch enables and disables the controls that depend on it, at once, while the window is
// open; a missing value counts as off.
TEST(SettingsWindow, DependentControlsFollowTheirSwitch) {
  // Wraps a pointer to a weak_ptr outlet in a function that locks it. Rows with controls of
  // different types can then share one vector.
  const auto outlet = [](auto member) {
    return [member](const SettingsViewController& settings) -> std::shared_ptr<kit::Control> {
      return (settings.*member).lock();
    };
  };
  const struct {
    const char* key;
    std::vector<std::function<std::shared_ptr<kit::Control>(const SettingsViewController&)>> controls;
  } cases[] = {
      {"showTrackView", {outlet(&SettingsViewController::trackViewSidePopUp), outlet(&SettingsViewController::hideTrackMetaCheckbox)}},
      {"showControls",
       {outlet(&SettingsViewController::controlsStylePopUp), outlet(&SettingsViewController::controlsSizePopUp),
        outlet(&SettingsViewController::showVolControlCheckbox)}},
      {"showProgressBar",
       {outlet(&SettingsViewController::progressBarWindowLevelPopUp), outlet(&SettingsViewController::progressBarColorPopUp),
        outlet(&SettingsViewController::showProgressBarTrackDetailsCheckBox)}},
      {"showDockVisualizer",
       {outlet(&SettingsViewController::enableVisualizerAlwaysOnCheckBox), outlet(&SettingsViewController::dockVisualizerPopUp)}},
      {"showDockTint", {outlet(&SettingsViewController::dockTintColorPopUp)}},
      {"showProgressInDock",
       {outlet(&SettingsViewController::progressInDockColorPopUp), outlet(&SettingsViewController::progressInDockDirectionPopUp)}},
      {"showDockIcon", {outlet(&SettingsViewController::dockIconImagePopUp)}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.key);
    SettingsWorld world;
    // The switch is turned on before the window opens, so its controls must start enabled.
    defaults().setBool(true, row.key);
    const auto settings = world.openSettings();
    ASSERT_TRUE(settings);
    const auto expectEnabled = [&](bool enabled) {
      for (const auto& control : row.controls) EXPECT_EQ(control(*settings)->isEnabled(), enabled);
    };
    expectEnabled(true);

    // The user turns the switch off and on again.
    const auto toggle = boundControl<kit::Button>(*settings, row.key);
    ASSERT_TRUE(toggle);
    click(*toggle);
    EXPECT_FALSE(defaults().boolForKey(row.key));
    expectEnabled(false);
    click(*toggle);
    expectEnabled(true);

    // Removing the key while the window is open must disable the controls, just as turning the
    // switch off does.
    defaults().removeObjectForKey(row.key);
    expectEnabled(false);
  }
}

TEST(SettingsWindow, OppositeSideLabelNamesTheOtherSide) {
  static const struct {
    const char* name;
    std::optional<std::string> trackViewSide;
    const char* label;
  } cases[] = {
      {"left", "Left of Dock", "Right of Dock"},
      {"right", "Right of Dock", "Left of Dock"},
      {"none stored", std::nullopt, "Left of Dock"},
      {"another text", "Beside the Dock", "Left of Dock"},
  };
  // Only "Left of Dock" names the right side. Every other value, including none, names the left
  // side.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    SettingsWorld world;
    const auto settings = world.openSettings();
    ASSERT_TRUE(settings);
    // Changed while the window is open, through any writer.
    if (row.trackViewSide)
      defaults().setString(*row.trackViewSide, "trackViewSide");
    else
      defaults().removeObjectForKey("trackViewSide");
    EXPECT_EQ(settings->trackViewSideOppositeLabel.lock()->stringValue(), row.label);
  }
}

TEST(SettingsWindow, PlayerRadioButtonsWriteThePreferredPlayer) {
  SettingsWorld world;
  // The defaults are written before opening, so the initial radio states come from them.
  defaults().setString("Spotify", "preferredPlayer");
  defaults().setBool(true, "spotifyIsPreferredPlayer");
  defaults().setBool(false, "appleMusicIsPreferredPlayer");
  const auto settings = world.openSettings();
  ASSERT_TRUE(settings);
  const auto appleMusic = settings->appleMusicRadioButton.lock();
  const auto spotify = settings->spotifyRadioButton.lock();
  EXPECT_EQ(spotify->state(), kit::ControlStateValue::On);
  EXPECT_EQ(appleMusic->state(), kit::ControlStateValue::Off);

  static const struct {
    const char* name;
    bool appleMusicClicked;
    const char* preferredPlayer;
  } cases[] = {
      {"the Music app", true, "Apple Music"},
      {"the streaming client", false, "Spotify"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Each click writes the preferred player's text and both flags as opposites, and leaves
    // exactly one radio button on.
    click(row.appleMusicClicked ? *appleMusic : *spotify);

    EXPECT_EQ(defaults().stringForKey("preferredPlayer"), row.preferredPlayer);
    EXPECT_EQ(defaults().boolForKey("appleMusicIsPreferredPlayer"), row.appleMusicClicked);
    EXPECT_EQ(defaults().boolForKey("spotifyIsPreferredPlayer"), !row.appleMusicClicked);
    EXPECT_EQ(appleMusic->state() == kit::ControlStateValue::On, row.appleMusicClicked);
    EXPECT_EQ(spotify->state() == kit::ControlStateValue::On, !row.appleMusicClicked);
  }
}

TEST(SettingsWindow, EachClosingIsAnnouncedAndLeavesNoObserverBehind) {
  SettingsWorld world;
  auto& center = kit::NotificationCenter::defaultCenter();
  int closings = 0;
  const auto closedObserver =
      center.addObserverForName(zentrel::settingsWindowClosedNotification, nullptr, [&](const kit::Notification&) { ++closings; });
  // Taken after closedObserver is added, so while the window is open the count is this baseline
  // plus the window's single observer.
  const std::size_t observersBefore = center.observerCount();
  const std::size_t keyObserversBefore = defaults().observerCount();
  std::size_t keyObserversWhileOpen = 0;

  for (int cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE(cycle);
    std::weak_ptr<SettingsViewController> settings = world.openSettings();
    ASSERT_FALSE(settings.expired());
    EXPECT_EQ(center.observerCount(), observersBefore + 1);
    // Recorded on the first cycle. Later cycles must match it, which shows that observers do not
    // build up across reopenings.
    if (cycle == 1) keyObserversWhileOpen = defaults().observerCount();
    // Each appearance observes the eight keys once, beside the controls' own bindings.
    EXPECT_EQ(defaults().observerCount(), keyObserversWhileOpen);

    world.shownWindow("Zentrel Settings")->close();
    EXPECT_EQ(closings, cycle);
    // Gone with the view, while the controls and their bindings still live.
    EXPECT_EQ(center.observerCount(), observersBefore);
    // Closing removes the eight switch observers at once, while the controls' bindings go away
    // only when the controller is freed.
    EXPECT_EQ(defaults().observerCount(), keyObserversWhileOpen - 8);
    // Nothing holds on to a closed window.
    world.app.time.runPending();
    EXPECT_TRUE(settings.expired());
    // After pending work runs, the controller is freed and the key observers return to where they
    // started.
    EXPECT_EQ(defaults().observerCount(), keyObserversBefore);
  }
  // A token exchange finishing after the window closed changes nothing here.
  center.postNotificationName(zentrel::spotifyConnectionStatusChangeNotification);
  center.removeObserver(closedObserver);
}

TEST(SettingsWindow, KeysObservedWhileOpenAreTheEightSwitches) {
  SettingsWorld world;
  const std::size_t before = defaults().observerCount();
  const auto settings = world.openSettings();
  ASSERT_TRUE(settings);
  std::size_t bound = 0;
  for (const auto& view : settingstest::settingsViews(*settings))
    if (auto control = std::dynamic_pointer_cast<kit::Control>(view); control && control->binding()) ++bound;
  // Every bound control adds one key observer, and the window itself adds eight.
  EXPECT_EQ(defaults().observerCount(), before + bound + 8);
}

TEST(SettingsWindow, OpensOnTheUpdatesTabWhenAsked) {
  SettingsWorld world;
  zentrel::openSettingsOnUpdatesTab = true;
  const auto settings = world.openSettings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->tabView.lock()->selectedTabViewItem(), settings->udpatesTabView.lock());
  // The flag is used once: it is cleared after the window opens on the updates tab.
  EXPECT_FALSE(zentrel::openSettingsOnUpdatesTab);
  // The tab's own selection ran: it names the installed version.
  EXPECT_EQ(settings->installedVersionLabel.lock()->stringValue().rfind("Installed version: ", 0), 0u);

  world.closeSettings();
  const auto again = world.openSettings();
  // With the flag cleared, reopening starts on the General tab.
  EXPECT_EQ(again->tabView.lock()->selectedTabViewItem()->label(), "General");
}

}  // namespace
