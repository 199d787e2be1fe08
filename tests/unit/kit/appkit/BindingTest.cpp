/*
 * Checks kit's bindings between controls and UserDefaults keys for a check box, a radio button and
 * a pop-up. A user change writes the key before the control's action runs, and a write from
 * elsewhere shows in the control at once without sending an action. Binding a control shows the
 * stored value, and each binding holds exactly one defaults observer, which goes away with the
 * control. The kinds table gives, for each kind, how to build it, the user change, what it shows,
 * the value stored after that change, and a foreign write with what the control should then show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/appkit/Binding.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/PopUpButton.h"
#include "kit/foundation/UserDefaults.h"

namespace {

using kit::ButtonType;
using kit::ControlStateValue;

// One bound control of a kind: how to make it, how the user changes it, what the control shows,
// and the stored value the user's change leads to.
struct BoundKind {
  const char* name;
  std::function<std::shared_ptr<kit::Control>(kit::UserDefaults&)> make;
  std::function<void(kit::Control&)> userChange;
  std::function<std::string(const kit::Control&)> shows;
  // The value the key holds after userChange: true for the check box, the radio's own value, or
  // the chosen pop-up title.
  kit::DefaultsValue storedAfterUserChange;
  // A value written by other code; showsAfterOtherWrite is how the control looks afterwards. The
  // radio shows off because "Apple Music" is not its value.
  kit::DefaultsValue otherWrite;
  std::string showsAfterOtherWrite;
};

const char* const key = "showControls";

std::string stateText(const kit::Control& control) {
  // The cast limits this helper to the check box and radio kinds.
  return static_cast<const kit::Button&>(control).state() == ControlStateValue::On ? "on" : "off";
}

const BoundKind kinds[] = {
    {"check box",
     [](kit::UserDefaults& defaults) {
       auto box = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Switch);
       kit::bindValue(*box, defaults, key);
       return box;
     },
     [](kit::Control& control) { control.performClick(); }, stateText, true, false, "off"},
    {"radio button",
     [](kit::UserDefaults& defaults) {
       auto radio = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
       // The radio is on only while the key holds "Spotify".
       kit::bindRadioValue(*radio, defaults, key, "Spotify");
       return radio;
     },
     [](kit::Control& control) { control.performClick(); }, stateText, std::string("Spotify"),
     std::string("Apple Music"), "off"},
    {"pop-up",
     [](kit::UserDefaults& defaults) {
       auto popUp = std::make_shared<kit::PopUpButton>();
       popUp->addItemsWithTitles({"Automatic", "Edgy", "Light"});
       kit::bindSelectedValue(*popUp, defaults, key);
       return popUp;
     },
     [](kit::Control& control) { static_cast<kit::PopUpButton&>(control).userSelectedItemAtIndex(1); },
     [](const kit::Control& control) {
       return static_cast<const kit::PopUpButton&>(control).titleOfSelectedItem().value_or("(none)");
     },
     std::string("Edgy"), std::string("Light"), "Light"},
};

TEST(Binding, UserChangeWritesTheKeyBeforeTheActionRuns) {
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    kit::UserDefaults defaults;
    auto control = kind.make(defaults);
    std::optional<kit::DefaultsValue> storedWhenActionRan;
    // The action records the stored value, so the test sees what the key held at the moment the
    // action ran.
    control->setAction([&](kit::Control&) { storedWhenActionRan = defaults.objectForKey(key); });
    kind.userChange(*control);
    EXPECT_EQ(defaults.objectForKey(key), kind.storedAfterUserChange);
    EXPECT_EQ(storedWhenActionRan, kind.storedAfterUserChange);
  }
}

TEST(Binding, AnyOtherWriteShowsInTheControlAtOnce) {
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    kit::UserDefaults defaults;
    auto control = kind.make(defaults);
    int actions = 0;
    control->setAction([&actions](kit::Control&) { ++actions; });
    defaults.setObject(kind.otherWrite, key);
    EXPECT_EQ(kind.shows(*control), kind.showsAfterOtherWrite);
    EXPECT_EQ(actions, 0) << "a change from elsewhere sends no action";
  }
}

TEST(Binding, ControlShowsTheStoredValueWhenBound) {
  kit::UserDefaults defaults;
  defaults.setBool(true, "showDockTint");
  defaults.setString("Light", "controlsStyle");
  defaults.setString("Spotify", "preferredPlayer");
  kit::Button box({}, ButtonType::Switch);
  kit::bindValue(box, defaults, "showDockTint");
  kit::Button radio({}, ButtonType::Radio);
  kit::bindRadioValue(radio, defaults, "preferredPlayer", "Spotify");
  kit::PopUpButton popUp;
  popUp.addItemsWithTitles({"Automatic", "Light"});
  kit::bindSelectedValue(popUp, defaults, "controlsStyle");
  EXPECT_EQ(box.state(), ControlStateValue::On);
  EXPECT_EQ(radio.state(), ControlStateValue::On);
  EXPECT_EQ(popUp.titleOfSelectedItem(), "Light");
}

TEST(Binding, PopUpShowsNoSelectionForAValueNotAmongItsItemsAndLeavesIt) {
  kit::UserDefaults defaults;
  defaults.setString("Chartreuse", "dockTintColor");
  kit::PopUpButton popUp;
  popUp.addItemsWithTitles({"Red", "Green"});
  kit::bindSelectedValue(popUp, defaults, "dockTintColor");
  // "Chartreuse" matches no item, so nothing is selected and the stored value is kept as it was.
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  EXPECT_EQ(defaults.stringForKey("dockTintColor"), "Chartreuse");

  // Items that arrive later find the stored value.
  defaults.setString("Teal", "dockTintColor");
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  // An item added later that matches the stored value becomes the selection.
  popUp.addItemWithTitle("Teal");
  EXPECT_EQ(popUp.titleOfSelectedItem(), "Teal");

  defaults.removeObjectForKey("dockTintColor");
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  EXPECT_FALSE(defaults.objectForKey("dockTintColor"));
}

TEST(Binding, RadioPairWritesItsValueAndTheOtherFollows) {
  kit::UserDefaults defaults;
  defaults.setString("Apple Music", "preferredPlayer");
  auto pane = std::make_shared<kit::View>();
  kit::Action defaultPlayer = [](kit::Control&) {};
  auto music = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
  auto spotify = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Radio);
  for (const auto& radio : {music, spotify}) {
    radio->setAction(defaultPlayer);
    pane->addSubview(radio);
  }
  kit::bindRadioValue(*music, defaults, "preferredPlayer", "Apple Music");
  kit::bindRadioValue(*spotify, defaults, "preferredPlayer", "Spotify");
  EXPECT_EQ(music->state(), ControlStateValue::On);
  EXPECT_EQ(spotify->state(), ControlStateValue::Off);

  // The click writes "Spotify" and turns off the other radio bound to the same key. A later
  // foreign write then swaps them back.
  spotify->performClick();
  EXPECT_EQ(defaults.stringForKey("preferredPlayer"), "Spotify");
  EXPECT_EQ(music->state(), ControlStateValue::Off);
  defaults.setString("Apple Music", "preferredPlayer");
  EXPECT_EQ(music->state(), ControlStateValue::On);
  EXPECT_EQ(spotify->state(), ControlStateValue::Off);
}

TEST(Binding, ObserverGoesWithTheControl) {
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    kit::UserDefaults defaults;
    auto control = kind.make(defaults);
    // Each binding registers one observer on the defaults. Resetting the control must remove it,
    // so the write that follows reaches no destroyed control.
    EXPECT_EQ(defaults.observerCount(), 1u);
    control.reset();
    EXPECT_EQ(defaults.observerCount(), 0u);
    defaults.setObject(kind.otherWrite, key);
  }
}

TEST(Binding, ControlThatOutlivesItsDefaultsLetsGoQuietly) {
  auto defaults = std::make_unique<kit::UserDefaults>();
  kit::Button box({}, ButtonType::Switch);
  kit::bindValue(box, *defaults, "showDockIcon");
  defaults.reset();
  // Unbinding after the defaults are gone must not touch them; the test passes by not crashing.
  box.setBinding(nullptr);
  SUCCEED();
}

TEST(Binding, ControlDroppedByAnotherObserverOfTheSameChangeIsNotShown) {
  kit::UserDefaults defaults;
  auto box = std::make_shared<kit::Button>(kit::Rect{}, ButtonType::Switch);
  // This observer is registered before the binding. When it drops the box during the change, the
  // binding's update must not reach the destroyed box.
  defaults.addObserver("showDockIcon", [&box](const std::string&) { box.reset(); });
  kit::bindValue(*box, defaults, "showDockIcon");
  defaults.setBool(true, "showDockIcon");
  EXPECT_FALSE(box);
}

}  // namespace
