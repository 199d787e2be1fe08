/*
 * For each settings pop-up key listed by settingsPopUpItems, checks that the bound pop-up shows
 * exactly those titles. Choosing each item must store its title in user defaults, and a probe then
 * reads what the program shows for that key. The fixture opens a bottom Dock bar with the
 * streaming client playing and every show switch on, plus the settings window, so each reader has
 * something visible to change. Probes reduce what is shown to a string, and no two items of one
 * pop-up may give the same string. A second test checks that the launch defaults are items of
 * their pop-ups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "app/Global/Global.h"
#include "app/Global/NamedColors.h"
#include "app/Resources/SettingsPopUpItems.h"
#include "app/StatusMenuController.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/DockBarViewController.h"
#include "app/ViewControllers/SettingsViewController.h"
#include "app/Visualizers/ZVVisualizerAmplitude.h"
#include "app/Visualizers/ZVVisualizerEmergency.h"
#include "app/Visualizers/ZVVisualizerFourier.h"
#include "app/Visualizers/ZVVisualizerKITT.h"
#include "app/Visualizers/ZVVisualizerTone.h"
#include "kit/appkit/Application.h"
#include "kit/appkit/Storyboard.h"
#include "kit/foundation/UserDefaults.h"
#include "unit/app/dockbar/DockBarWorld.h"
#include "unit/app/settings/SettingsWorld.h"

namespace {

using dockbartest::DockBarWorld;
using zentrel::DockBarViewController;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// Writes the colour as four comma-separated components, so colours can be compared and stored as
// text.
std::string describe(const kit::Color& color) {
  std::ostringstream text;
  text << color.red << "," << color.green << "," << color.blue << "," << color.alpha;
  return text.str();
}

// What the program shows for the value of one key, read where the key's reader puts it; none when
// the reader passes over the value.
using Probe = std::function<std::optional<std::string>()>;

// A colour of the named-colour table, none for a name outside it.
std::optional<std::string> namedColor(const std::string& key) {
  // A missing key reads as the empty name.
  const auto color = zentrel::colorNamed(defaults().stringForKey(key).value_or(""));
  // A name outside the table gives none, which the main test counts as a value the reader passes
  // over.
  if (!color) return std::nullopt;
  return describe(*color);
}

// The bar over a bottom Dock with the streaming client playing, every "show" switch on, and the
// settings window open beside it.
class SettingsPopUps : public ::testing::Test {
 protected:
  SettingsPopUps() {
    // The switches are set before the bar opens, so every part the pop-ups control starts out
    // shown.
    for (const char* key : {"showDockVisualizer", "enableVisualizerAlwaysOn", "showDockTint", "showProgressInDock",
                            "showDockIcon", "showTrackView", "showControls", "showProgressBar"})
      defaults().setBool(true, key);
    world.playSpotify();
    barWindow = world.open(DockBarWorld::bottom);
    bar = DockBarWorld::content<DockBarViewController>(*barWindow);
    settingsWindow = kit::Storyboard("Zentrel").instantiateController<kit::WindowController>("Settings Window Controller");
    settings = std::dynamic_pointer_cast<zentrel::SettingsViewController>(settingsWindow->contentViewController());
  }

  // Both windows are closed, then pending work runs, so deferred reactions finish inside this
  // test.
  ~SettingsPopUps() override {
    settingsWindow->close();
    barWindow->close();
    world.app.time.runPending();
  }

  // Lists the visible visualizers in a fixed order, for example "fourier ".
  std::string visualizerShown() const {
    std::string shown;
    if (!bar->visualizerAmplitude.lock()->isHidden()) shown += "amplitude ";
    if (!bar->visualizerFourier.lock()->isHidden()) shown += "fourier ";
    if (!bar->visualizerTone.lock()->isHidden()) shown += "tone ";
    return shown;
  }

  // Combines the background colour, the gradient colours when the gradient layer is attached, the
  // animation keys of both layers, and the emergency and KITT visualizers' visibility.
  std::string tintShown() const {
    const auto& tint = bar->dockTint;
    std::string shown = "background " + describe(bar->dockAreaView.lock()->layer()->backgroundColor());
    if (tint.dockTintHueGradientLayer->superlayer()) {
      shown += " gradient";
      for (const auto& color : tint.dockTintHueGradientLayer->colors()) shown += " " + describe(color);
    }
    for (const auto& key : tint.dockTintHueAnimationLayer->animationKeys()) shown += " cycling " + key;
    for (const auto& key : tint.dockTintHueGradientLayer->animationKeys()) shown += " cycling gradient " + key;
    if (!bar->visualizerEmergency.lock()->isHidden()) shown += " emergency";
    if (!bar->visualizerKITT.lock()->isHidden()) shown += " kitt";
    return shown;
  }

  // The level of a progress-bar window the program opens now.
  std::string progressBarWindowLevel() {
    // A fresh delegate opens a new progress-bar window, so the level reflects the setting stored
    // at this moment. The window is closed straight after.
    auto delegate = std::make_shared<zentrel::AppDelegate>();
    delegate->showProgressBarWindow();
    const int level = delegate->progressBarWindow->window()->level();
    delegate->progressBarWindow->close();
    return std::to_string(level);
  }

  std::string controlsLookShown() const {
    const auto bottom = std::dynamic_pointer_cast<zentrel::BottomViewController>(bar);
    const auto& button = bottom->controlsViewPlayPauseButton;
    // Combines opacity, tint and shadow colour of the play/pause button. A style that changes only
    // one of them still shows as different.
    std::string shown = "opacity " + std::to_string(button->layer()->opacity());
    if (const auto& tint = button->contentTintColor()) shown += " tint " + describe(*tint);
    if (const auto& shadow = button->shadow(); shadow && shadow->shadowColor)
      shown += " shadow " + describe(*shadow->shadowColor);
    return shown;
  }

  std::string controlsSizeShown() const {
    const auto bottom = std::dynamic_pointer_cast<zentrel::BottomViewController>(bar);
    return "width " + std::to_string(bottom->controlsViewWidthConstraint->constant()) + " leading " +
           std::to_string(bottom->controlsViewPlayPauseLeadingConstraint->constant());
  }

  // The probes of the keys' readers: each reads the reader's own state.
  std::map<std::string, Probe> probes() {
    // Keyed by the defaults key. A pop-up whose key has no entry here fails the main test.
    return {
        {"controlsStyle", [this] { return controlsLookShown(); }},
        {"controlsSize", [this] { return controlsSizeShown(); }},
        {"statusBarTrackInfo",
         [] {
           const auto setting = defaults().stringForKey("statusBarTrackInfo").value_or("");
           // When no status title results, the probe reports the icon alone, which is still a
           // distinct value.
           return zentrel::statusItemTitle(setting, "Song", "Band", "Album").value_or("the icon alone");
         }},
        {"dockVisualizer", [this] { return visualizerShown(); }},
        {"dockTintColor", [this] { return tintShown(); }},
        {"progressInDockColor",
         [this] {
           return describe(bar->trackProgress.trackProgressVisualizerColor) +
                  (bar->trackProgress.trackProgressVisualizerColorCycle ? " cycling" : "");
         }},
        {"progressInDockDirection", [this] { return bar->trackProgress.trackProgressVisualizerDirection; }},
        {"dockIconImage",
         [] { return std::string(kit::Application::shared().applicationIconImage() ? "album art" : "standard"); }},
        {"trackViewSide", [this] { return settings->trackViewSideOppositeLabel.lock()->stringValue(); }},
        {"progressBarWindowLevel", [this] { return progressBarWindowLevel(); }},
        // The colour tables of the progress bars' readers.
        {"progressBarColor", [] { return namedColor("progressBarColor"); }},
        {"popoverProgressBarColor", [] { return namedColor("popoverProgressBarColor"); }},
    };
  }

  DockBarWorld world;
  std::shared_ptr<kit::WindowController> barWindow;
  std::shared_ptr<DockBarViewController> bar;
  std::shared_ptr<kit::WindowController> settingsWindow;
  std::shared_ptr<zentrel::SettingsViewController> settings;
};

// Choosing each item of each pop-up stores its title and makes the program show something of its
// own: no two items of a pop-up look the same, and none is a value the readers pass over.
TEST_F(SettingsPopUps, EveryItemIsAValueItsReaderActsOn) {
  ASSERT_TRUE(settings);
  auto readers = probes();
  // The pop-up's titles must match the item list in the same order, so an index maps to the same
  // title in both.
  for (const auto& [key, titles] : zentrel::settingsPopUpItems()) {
    SCOPED_TRACE(key);
    const auto popUp = settingstest::boundControl<kit::PopUpButton>(*settings, key);
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->itemTitles(), titles);

    const auto reader = readers.find(key);
    ASSERT_NE(reader, readers.end()) << "no reader of the key is probed";
    std::map<std::string, std::string> shownBy;
    for (int index = 0; index < popUp->numberOfItems(); ++index) {
      const std::string& title = titles[static_cast<std::size_t>(index)];
      SCOPED_TRACE(title);
      // Stands for a user's choice. The pending work then lets deferred reactions reach the bar
      // before the probe reads it.
      popUp->userSelectedItemAtIndex(index);
      world.app.time.runPending();
      EXPECT_EQ(defaults().stringForKey(key), title);
      const auto shown = reader->second();
      if (!shown) {
        ADD_FAILURE() << "the reader passes over it";
        // The item is recorded as a failure, but the remaining items of the pop-up are still
        // checked.
        continue;
      }
      // Each new result is compared with every earlier item's result. For example, two tint items
      // giving the same background and layers would fail here.
      for (const auto& [other, otherShown] : shownBy) EXPECT_NE(*shown, otherShown) << "the same as " << other;
      shownBy[title] = *shown;
    }
  }
}

// The first launch leaves each pop-up on one of its items.
TEST(SettingsPopUpItems, LaunchDefaultsAreItems) {
  testsupport::AppWorld world;
  // setUpAtLaunch writes the first-launch defaults. Each pop-up key must then hold one of its own
  // titles.
  std::make_shared<zentrel::AppDelegate>()->setUpAtLaunch();
  for (const auto& [key, titles] : zentrel::settingsPopUpItems()) {
    SCOPED_TRACE(key);
    const auto launchDefault = defaults().stringForKey(key);
    ASSERT_TRUE(launchDefault);
    EXPECT_NE(std::find(titles.begin(), titles.end(), *launchDefault), titles.end());
  }
}

}  // namespace
