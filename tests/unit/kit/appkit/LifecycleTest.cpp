/*
 * Checks the order of controller callbacks for a window controller made from a registered
 * storyboard scene. Both recording subclasses append to one shared list, and each test clears it
 * before the steps it checks. Scene registration is a static call, so both tests register into the
 * same registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/appkit/Storyboard.h"
#include "kit/appkit/WindowController.h"

namespace {

// Shared by the view and window controllers, so one vector shows their calls interleaved in the
// order they happened.
std::vector<std::string> calls;

class RecordingViewController final : public kit::ViewController {
 public:
  // Records whether the view already has a window at load. The test expects "no", so the content
  // view loads before the window exists and before windowDidLoad.
  void viewDidLoad() override { calls.push_back(std::string("viewDidLoad in window: ") + (view()->window() ? "yes" : "no")); }
  void viewWillAppear() override { calls.push_back("viewWillAppear"); }
  void viewDidAppear() override { calls.push_back("viewDidAppear"); }
  void viewWillDisappear() override { calls.push_back("viewWillDisappear"); }
  void viewDidDisappear() override { calls.push_back("viewDidDisappear"); }
};

class RecordingWindowController final : public kit::WindowController {
 public:
  void windowDidLoad() override { calls.push_back("windowDidLoad"); }
};

TEST(Lifecycle, StoryboardWindowControllerFollowsThePlatformOrder) {
  calls.clear();
  kit::Storyboard::registerScene("LifecycleTest", "Window", [] {
    auto controller = std::make_shared<RecordingWindowController>();
    controller->setWindowBuilder([](kit::WindowController&) {
      auto window = std::make_shared<kit::Window>();
      window->setContentViewController(std::make_shared<RecordingViewController>());
      return window;
    });
    return controller;
  });

  const kit::Storyboard storyboard("LifecycleTest");
  auto controller = storyboard.instantiateController<kit::WindowController>("Window");
  EXPECT_EQ(calls, (std::vector<std::string>{"viewDidLoad in window: no", "windowDidLoad"}));

  calls.clear();
  // Each step is repeated, yet only one appear pair and one disappear pair may be recorded.
  controller->window()->orderFrontRegardless();
  controller->window()->orderFrontRegardless();
  controller->close();
  controller->close();
  EXPECT_EQ(calls, (std::vector<std::string>{"viewWillAppear", "viewDidAppear", "viewWillDisappear",
                                             "viewDidDisappear"}));
}

// Both an unknown identifier in a registered storyboard and a storyboard name never registered
// throw std::logic_error.
TEST(Lifecycle, MissingSceneIsAFaultOfTheBuild) {
  kit::Storyboard::registerScene("LifecycleTest", "Window", [] { return std::make_shared<RecordingWindowController>(); });
  EXPECT_THROW(kit::Storyboard("LifecycleTest").instantiateControllerWithIdentifier("Nope"), std::logic_error);
  EXPECT_THROW(kit::Storyboard("NoSuchStoryboard").instantiateControllerWithIdentifier("Window"), std::logic_error);
}

}  // namespace
