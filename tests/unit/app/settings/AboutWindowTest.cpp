#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "app/BuildSettings.h"
#include "app/Global/Global.h"
#include "app/ViewControllers/AboutViewController.h"
#include "kit/appkit/Application.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "unit/app/settings/SettingsWorld.h"

namespace {

using settingstest::click;
using settingstest::SettingsWorld;
using zentrel::AboutViewController;

// Seconds in one day, used to move the fake clock.
constexpr double day = 86400;

// The local time zone is UTC for the life of the guard, so that a moment names one calendar day.
class UniversalTime {
 public:
  // The earlier TZ is saved so the destructor can restore it, or unset it if there was none. tzset
  // makes the C library reread the zone after each change. Without it, the calendar day of a test
  // moment would depend on the machine.
  UniversalTime() {
    if (const char* zone = std::getenv("TZ")) previous = zone;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~UniversalTime() {
    if (previous)
      setenv("TZ", previous->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous;
};

// Returns null when no window has the title, or when its content controller is not an
// AboutViewController.
std::shared_ptr<AboutViewController> openAbout(SettingsWorld& world) {
  kit::Application::shared().performDesktopAction("about");
  auto* window = world.shownWindow("About Zentrel");
  return window ? std::dynamic_pointer_cast<AboutViewController>(window->contentViewController()) : nullptr;
}

kit::TextAttributes onlyRunOf(const kit::AttributedString& text) {
  EXPECT_EQ(text.runs().size(), 1u);
  // With no runs, the failure is already recorded, and default attributes come back instead of
  // reading front() of an empty list.
  return text.runs().empty() ? kit::TextAttributes{} : text.runs().front().attributes;
}

TEST(AboutWindow, ShowsTheVersionCentredAboveOrdinaryWindows) {
  SettingsWorld world;
  const auto about = openAbout(world);
  ASSERT_TRUE(about);
  const auto version = about->versionTextField.lock();
  EXPECT_EQ(version->stringValue(), kit::Bundle::main().shortVersionString());
  const auto attributes = onlyRunOf(version->attributedStringValue());
  EXPECT_EQ(attributes.font, kit::Font::systemFontOfSize(11));
  ASSERT_TRUE(attributes.paragraphStyle);
  EXPECT_EQ(attributes.paragraphStyle->alignment, kit::TextAlignment::Center);

  auto* window = world.shownWindow("About Zentrel");
  EXPECT_EQ(window->level(), kit::floatingWindowLevel);
  // One request to become key shows the window was brought forward exactly once on opening.
  EXPECT_EQ(world.keyRequests(*window), 1);
}

TEST(AboutWindow, TheCopyrightYearRollsOverAtNewYear) {
  UniversalTime utc;
  SettingsWorld world;
  // The clock starts on 1 January 2026 at midnight: noon on 31 December, then noon on 1 January.
  world.app.time.runFor(364 * day + day / 2);
  auto about = openAbout(world);
  ASSERT_TRUE(about);
  EXPECT_EQ(about->copyrightTextField.lock()->stringValue(), "© 2026 Zentrel");
  // The window is closed and reopened, so the year is read again when the window opens.
  world.shownWindow("About Zentrel")->close();
  world.app.time.runFor(day);

  about = openAbout(world);
  ASSERT_TRUE(about);
  EXPECT_EQ(about->copyrightTextField.lock()->stringValue(), "© 2027 Zentrel");
}

TEST(AboutWindow, LinksOpenTheirPagesAndTheWindowStays) {
  const std::string maker = zentrel::buildsettings::makerHost;
  const std::string library = zentrel::buildsettings::audioLibraryHost;
  const struct {
    const char* name;
    // A pointer to member lets one loop check the three link outlets of the same controller.
    std::weak_ptr<kit::Button> AboutViewController::*outlet;
    std::string address;
    double fontSize;
  } cases[] = {
      {"maker's site", &AboutViewController::morvaneComLink, "https://" + maker, 12},
      {"support", &AboutViewController::supportLink, "https://" + maker + "/apps/zentrel/support/", 14},
      {"audio library", &AboutViewController::audioPackageLink, "https://" + library, 11},
  };
  SettingsWorld world;
  const auto about = openAbout(world);
  ASSERT_TRUE(about);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto link = ((*about).*row.outlet).lock();
    const auto attributes = onlyRunOf(link->attributedTitle());
    EXPECT_EQ(attributes.font, kit::Font::systemFontOfSize(row.fontSize, kit::FontWeight::Semibold));
    EXPECT_EQ(attributes.foregroundColor, kit::Color::blueColor());
    // Cleared before each click, so the click must open exactly its own address and nothing else.
    world.app.workspace.openedURLs.clear();
    click(*link);
    EXPECT_EQ(world.app.workspace.openedURLs, std::vector<std::string>{row.address});
    // Clicking a link must neither close the About window nor open a second one.
    EXPECT_EQ(world.shownWindows("About Zentrel").size(), 1u);
  }
  // The domain names, as a user reads them.
  EXPECT_EQ(about->supportLink.lock()->title(), "Zentrel Support");
  EXPECT_EQ(about->audioPackageLink.lock()->title(), "kissfft.sourceforge.net");
}

TEST(InformationWindows, CloseWhenTheSettingsWindowCloses) {
  static const struct {
    const char* button;
    const char* title;
  } cases[] = {
      {"More info about the visualizers", "Zentrel: Visualizers"},
      {"More info about the sound input", "Zentrel: Sound Input"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.title);
    SettingsWorld world;
    auto& center = kit::NotificationCenter::defaultCenter();
    // Taken before anything opens. Both closing paths below must bring the count back to this
    // number.
    const std::size_t observersBefore = center.observerCount();
    const auto moreInfoButton = [&row](const zentrel::SettingsViewController& settings) {
      std::shared_ptr<kit::Button> found;
      for (const auto& view : settingstest::settingsViews(settings))
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->accessibilityLabel() == row.button)
          found = button;
      return found;
    };
    auto settings = world.openSettings();
    ASSERT_TRUE(settings);
    auto moreInfo = moreInfoButton(*settings);
    ASSERT_TRUE(moreInfo);

    click(*moreInfo);
    ASSERT_EQ(world.shownWindows(row.title).size(), 1u);
    EXPECT_EQ(world.shownWindow(row.title)->level(), kit::floatingWindowLevel);
    // Asked again, the open one comes forward.
    click(*moreInfo);
    EXPECT_EQ(world.shownWindows(row.title).size(), 1u);

    // The test drops its own references first, so only the program's own holders decide whether
    // the windows go away.
    moreInfo.reset();
    settings.reset();
    world.closeSettings();
    EXPECT_TRUE(world.shownWindows(row.title).empty());
    // Nothing of either window stays behind.
    EXPECT_EQ(center.observerCount(), observersBefore);

    // Closed by the user first, the settings window's closing changes nothing.
    settings = world.openSettings();
    ASSERT_TRUE(settings);
    moreInfo = moreInfoButton(*settings);
    click(*moreInfo);
    ASSERT_EQ(world.shownWindows(row.title).size(), 1u);
    world.shownWindow(row.title)->close();
    // Running the pending work lets the user's close finish before the settings window closes.
    world.app.time.runPending();
    moreInfo.reset();
    settings.reset();
    world.closeSettings();
    EXPECT_TRUE(world.shownWindows(row.title).empty());
    EXPECT_EQ(center.observerCount(), observersBefore);
  }
}

// Escape closes the windows the user only reads; the settings window, where one types, stays.
TEST(SmallWindows, EscapeClosesTheAboutAndInformationWindowsOnly) {
  SettingsWorld world;
  auto settings = world.openSettings();
  ASSERT_TRUE(settings);
  std::shared_ptr<kit::Button> moreInfo;
  for (const auto& view : settingstest::settingsViews(*settings))
    if (auto button = std::dynamic_pointer_cast<kit::Button>(view);
        button && button->accessibilityLabel() == "More info about the visualizers")
      moreInfo = button;
  ASSERT_TRUE(moreInfo);
  click(*moreInfo);
  ASSERT_TRUE(openAbout(world));

  for (const char* title : {"Zentrel: Visualizers", "About Zentrel"}) {
    SCOPED_TRACE(title);
    // cancelOperation is how Escape reaches a window.
    world.shownWindow(title)->cancelOperation();
    EXPECT_TRUE(world.shownWindows(title).empty());
  }
  world.shownWindow("Zentrel Settings")->cancelOperation();
  EXPECT_EQ(world.shownWindows("Zentrel Settings").size(), 1u);
  // References are dropped before closeSettings, as in the information-window test, so the
  // settings window can go away.
  moreInfo.reset();
  settings.reset();
  world.closeSettings();
}

}  // namespace
