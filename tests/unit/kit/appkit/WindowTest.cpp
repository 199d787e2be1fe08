/*
 * Checks that ordering an already shown window front again notifies the backend each time, but
 * makes its content controller appear only once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/appkit/ViewController.h"
#include "kit/appkit/Window.h"

namespace {

class RecordingBackend final : public kit::WindowBackend {
 public:
  // Holds a reference to the caller's vector; windowChanged appends each notice to it.
  explicit RecordingBackend(std::vector<kit::WindowChange>& changes) : changes(changes) {}
  void windowChanged(kit::WindowChange change) override { changes.push_back(change); }
  void contentNeedsDisplay(bool) override {}
  void controlChanged(kit::View&) override {}

 private:
  std::vector<kit::WindowChange>& changes;
};

class CountingViewController final : public kit::ViewController {
 public:
  void viewDidAppear() override { ++appearances; }
  int appearances = 0;
};

TEST(Window, OrderingAShownWindowFrontBringsItForwardWithoutAppearingAgain) {
  std::vector<kit::WindowChange> changes;
  kit::Window::setBackendFactory([&changes](kit::Window&) { return std::make_unique<RecordingBackend>(changes); });
  kit::Window window(kit::makeRect(0, 0, 400, 300));
  // Reset right after construction, so later windows do not get a backend bound to this test's
  // local vector.
  kit::Window::setBackendFactory(nullptr);
  auto controller = std::make_shared<CountingViewController>();
  window.setContentViewController(controller);

  window.makeKeyAndOrderFront();
  window.makeKeyAndOrderFront();
  EXPECT_EQ(controller->appearances, 1);
  // Both calls report Visibility, even though viewDidAppear ran once.
  EXPECT_EQ(changes, (std::vector<kit::WindowChange>{kit::WindowChange::Visibility, kit::WindowChange::Visibility}));
}

}  // namespace
