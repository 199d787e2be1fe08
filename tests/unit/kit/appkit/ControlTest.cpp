/*
 * Tests how kit::Control and its subclasses turn mouse events and programmatic presses into action
 * calls, and how they report visible changes to a window's host. ButtonInWindow places a button in
 * a window's content view. It records, for each action call, the sender and the type of the event
 * the shared Application held as current, so tests see both whether the action fired and on which
 * event. The slider tests cover values tracked under the mouse and clamping. RecordingBackend,
 * installed through Window::setBackendFactory before a window is built, collects each
 * controlChanged call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "kit/appkit/Application.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/PopUpButton.h"
#include "kit/appkit/TabView.h"
#include "kit/appkit/TextField.h"
#include "kit/appkit/Slider.h"
#include "kit/appkit/Window.h"

namespace {

// The sender of one action call and the type of Application's current event at that moment, or
// none if no event was being handled.
struct Fired {
  kit::Control* sender;
  std::optional<kit::EventType> currentEvent;
};

// A button in a window, as the program's scenes make them, whose action records each firing.
struct ButtonInWindow {
  ButtonInWindow() {
    window.setContentView(std::make_shared<kit::View>(kit::makeRect(0, 0, 200, 100)));
    window.contentView()->addSubview(button);
    button->setAction([this](kit::Control& sender) {
      const auto& event = kit::Application::shared().currentEvent();
      fired.push_back(Fired{&sender, event ? std::optional(event->type) : std::nullopt});
    });
  }

  // Sends the press and the release straight to the button at one point, without passing them
  // through the window.
  void click(kit::Point at) {
    button->mouseDown(kit::Event{kit::EventType::LeftMouseDown, at});
    button->mouseUp(kit::Event{kit::EventType::LeftMouseUp, at});
  }

  kit::Window window{kit::makeRect(0, 0, 200, 100)};
  std::shared_ptr<kit::Button> button = std::make_shared<kit::Button>(kit::makeRect(10, 10, 80, 30));
  std::vector<Fired> fired;
};

// (50, 20) falls within the button's frame of x 10 to 90 and y 10 to 40. (150, 80) lies beyond
// both its right and bottom edges.
constexpr kit::Point inside{50, 20};
constexpr kit::Point outside{150, 80};

// Under the default mask the press alone fires nothing. The release fires once, with the button as
// sender and the mouse-up as current event, and afterwards Application holds no current event.
TEST(Control, ClickSendsTheActionWithTheSenderOnMouseUp) {
  ButtonInWindow scene;
  scene.button->mouseDown(kit::Event{kit::EventType::LeftMouseDown, inside});
  EXPECT_TRUE(scene.fired.empty());
  scene.button->mouseUp(kit::Event{kit::EventType::LeftMouseUp, inside});
  ASSERT_EQ(scene.fired.size(), 1u);
  EXPECT_EQ(scene.fired[0].sender, scene.button.get());
  EXPECT_EQ(scene.fired[0].currentEvent, kit::EventType::LeftMouseUp);
  EXPECT_FALSE(kit::Application::shared().currentEvent()) << "the current event lasts only while it is handled";
}

// A release outside the frame cancels the press. A second release with no new press between them
// must not complete it either.
TEST(Control, ReleaseOutsideOrWithoutPressSendsNothing) {
  ButtonInWindow scene;
  scene.button->mouseDown(kit::Event{kit::EventType::LeftMouseDown, inside});
  scene.button->mouseUp(kit::Event{kit::EventType::LeftMouseUp, outside});
  scene.button->mouseUp(kit::Event{kit::EventType::LeftMouseUp, inside});
  EXPECT_TRUE(scene.fired.empty());
}

TEST(Control, DisabledControlSendsNothingAndEnabledAgainDoes) {
  ButtonInWindow scene;
  // With both press and release set to fire, a firing on either path shows up. While disabled,
  // neither a mouse click nor userPressed followed by userReleased(true) calls the action.
  scene.button->sendActionOn(kit::EventMask::LeftMouseDown | kit::EventMask::LeftMouseUp);
  scene.button->setEnabled(false);
  scene.click(inside);
  scene.button->userPressed();
  scene.button->userReleased(true);
  EXPECT_TRUE(scene.fired.empty());

  // A press made while disabled does not complete into a click once enabled.
  scene.button->mouseDown(kit::Event{kit::EventType::LeftMouseDown, inside});
  scene.button->setEnabled(true);
  scene.button->mouseUp(kit::Event{kit::EventType::LeftMouseUp, inside});
  EXPECT_TRUE(scene.fired.empty());

  // Enabled and pressed anew, the click fires on both press and release under the mask set above,
  // giving 2.
  scene.click(inside);
  EXPECT_EQ(scene.fired.size(), 2u);
}

TEST(Control, SendActionOnChoosesTheEventKinds) {
  static const struct {
    const char* name;
    kit::EventMask mask;
    std::vector<kit::EventType> expected;
  } cases[] = {
      {"mouse up (the default)", kit::EventMask::LeftMouseUp, {kit::EventType::LeftMouseUp}},
      {"mouse down only", kit::EventMask::LeftMouseDown, {kit::EventType::LeftMouseDown}},
      // Mask 6: the progress bar's buttons act once when pressed and once when released.
      {"mouse down and up",
       kit::EventMask::LeftMouseDown | kit::EventMask::LeftMouseUp,
       {kit::EventType::LeftMouseDown, kit::EventType::LeftMouseUp}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    ButtonInWindow scene;
    // sendActionOn returns the mask it replaces, which is LeftMouseUp for a new button. The next
    // check pins the combined mask's raw value to 6.
    const kit::EventMask previous = scene.button->sendActionOn(testCase.mask);
    EXPECT_EQ(previous, kit::EventMask::LeftMouseUp);
    EXPECT_EQ(static_cast<unsigned>(kit::EventMask::LeftMouseDown | kit::EventMask::LeftMouseUp), 6u);
    scene.click(inside);
    std::vector<kit::EventType> kinds;
    // currentEvent is dereferenced without a check, since each firing here comes from a mouse
    // event being handled.
    for (const auto& fired : scene.fired) kinds.push_back(*fired.currentEvent);
    EXPECT_EQ(kinds, testCase.expected);
  }
}

TEST(Control, ActionMayDropTheLastOwnerOfItsControl) {
  ButtonInWindow scene;
  scene.button->setAction([&scene](kit::Control&) { scene.window.setContentView(nullptr); });
  std::weak_ptr<kit::Button> watched = scene.button;
  // After this reset only the content view owns the button. The action empties the content view,
  // so it drops the button's last owner while it runs.
  scene.button.reset();
  // Each lock() makes a temporary owner that lasts to the end of its statement, which keeps the
  // button alive through the call. Once the release's statement ends, nothing owns it.
  watched.lock()->userPressed();
  watched.lock()->userReleased(true);
  EXPECT_TRUE(watched.expired());
}

TEST(Control, SendActionWithoutActionReportsIt) {
  kit::Button button;
  // With no action set, sendAction returns false. Once an action is set, it returns true and calls
  // the action exactly once.
  EXPECT_FALSE(button.sendAction());
  int count = 0;
  button.setAction([&count](kit::Control&) { ++count; });
  EXPECT_TRUE(button.sendAction());
  EXPECT_EQ(count, 1);
}

TEST(Slider, ContinuousSliderSendsOnDownDragAndUpWithTheValueUnderTheMouse) {
  kit::Window window(kit::makeRect(0, 0, 300, 50));
  window.setContentView(std::make_shared<kit::View>());
  auto slider = std::make_shared<kit::Slider>(kit::makeRect(20, 0, 200, 20));
  window.contentView()->addSubview(slider);
  slider->setMaxValue(1440);
  slider->setContinuous(true);
  std::vector<std::pair<kit::EventType, double>> fired;
  slider->setAction([&fired](kit::Control& sender) {
    fired.emplace_back(kit::Application::shared().currentEvent()->type, static_cast<kit::Slider&>(sender).doubleValue());
  });

  // The slider spans x 20 to 220 for values 0 to 1440. So x 70 is a quarter of the way, 50 / 200 ×
  // 1440 = 360, and x 120 is half, 720. x 900 lies past the end and clamps to 1440.
  slider->mouseDown(kit::Event{kit::EventType::LeftMouseDown, {70, 10}});
  slider->mouseDragged(kit::Event{kit::EventType::LeftMouseDragged, {120, 10}});
  // Past the end the value stays at the maximum.
  slider->mouseUp(kit::Event{kit::EventType::LeftMouseUp, {900, 10}});
  EXPECT_EQ(fired, (std::vector<std::pair<kit::EventType, double>>{{kit::EventType::LeftMouseDown, 360},
                                                                   {kit::EventType::LeftMouseDragged, 720},
                                                                   {kit::EventType::LeftMouseUp, 1440}}));

  fired.clear();
  // No longer continuous: the press and release at the slider's left edge fire only once, on
  // release, with value 0.
  slider->setContinuous(false);
  slider->mouseDown(kit::Event{kit::EventType::LeftMouseDown, {20, 10}});
  slider->mouseUp(kit::Event{kit::EventType::LeftMouseUp, {20, 10}});
  EXPECT_EQ(fired, (std::vector<std::pair<kit::EventType, double>>{{kit::EventType::LeftMouseUp, 0}}));
}

// Setters clamp into 0 through the maximum, so 140 becomes 100 and -3 becomes 0. 42.6 reads back
// as integer 43, and lowering the maximum to 10 pulls the current 42.6 down to 10.
TEST(Slider, ValueStaysInRange) {
  kit::Slider slider;
  slider.setMaxValue(100);
  slider.setDoubleValue(140);
  EXPECT_EQ(slider.doubleValue(), 100);
  slider.setIntegerValue(-3);
  EXPECT_EQ(slider.integerValue(), 0);
  slider.setDoubleValue(42.6);
  EXPECT_EQ(slider.integerValue(), 43);
  slider.setMaxValue(10);
  EXPECT_EQ(slider.doubleValue(), 10);
}

// Counts what a window's host hears of its controls.
class RecordingBackend final : public kit::WindowBackend {
 public:
  // Keeps a reference to the test's vector, which therefore has to outlive the backend. Only
  // controlChanged records anything.
  explicit RecordingBackend(std::vector<kit::View*>& changes) : changes(changes) {}
  void windowChanged(kit::WindowChange) override {}
  void contentNeedsDisplay(bool) override {}
  void controlChanged(kit::View& control) override { changes.push_back(&control); }

 private:
  std::vector<kit::View*>& changes;
};

TEST(Control, TellsTheHostOfEachChangeOfWhatItShows) {
  std::vector<kit::View*> changes;
  // The factory is set only while this window is built and is cleared right after, so only this
  // window gets a RecordingBackend.
  kit::Window::setBackendFactory([&changes](kit::Window&) { return std::make_unique<RecordingBackend>(changes); });
  kit::Window window(kit::makeRect(0, 0, 300, 200));
  kit::Window::setBackendFactory(nullptr);
  window.setContentView(std::make_shared<kit::View>());
  auto button = std::make_shared<kit::Button>(kit::Rect{}, kit::ButtonType::Switch);
  auto popUp = std::make_shared<kit::PopUpButton>();
  auto field = std::make_shared<kit::TextField>();
  auto tabView = std::make_shared<kit::TabView>();
  auto general = std::make_shared<kit::TabViewItem>("General");
  for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{button, popUp, field, tabView})
    window.contentView()->addSubview(view);

  static const struct {
    const char* name;
    std::function<void()> change;
    kit::View* expected;
  } cases[] = {
      {"title", [&] { button->setTitle("Connect"); }, button.get()},
      {"state", [&] { button->setState(kit::ControlStateValue::On); }, button.get()},
      {"enabled", [&] { button->setEnabled(false); }, button.get()},
      {"bordered", [&] { button->setBordered(false); }, button.get()},
      {"tint", [&] { button->setContentTintColor(kit::Color::systemGreenColor()); }, button.get()},
      {"accessibility label", [&] { button->setAccessibilityLabel("Play"); }, button.get()},
      {"items", [&] { popUp->addItemWithTitle("Light"); }, popUp.get()},
      {"selection", [&] { popUp->selectItemAtIndex(-1); }, popUp.get()},
      {"text", [&] { field->setStringValue("Installed version: 1.0.0"); }, field.get()},
      {"new tab", [&] { tabView->addTabViewItem(general); }, tabView.get()},
  };
  // Each change must reach the host exactly once, naming the changed control and nothing else.
  // Running the same change again must report nothing.
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    changes.clear();
    testCase.change();
    EXPECT_EQ(changes, std::vector<kit::View*>{testCase.expected});
    changes.clear();
    testCase.change();
    EXPECT_TRUE(changes.empty()) << "the same value again is no change";
  }
}

}  // namespace
