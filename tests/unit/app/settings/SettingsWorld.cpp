/*
 * Installs a window backend factory that gives every window made afterwards a RecordingBackend, so
 * the world can find shown windows by title and count their requests to become key. Each backend
 * adds itself to `backends` when built and removes itself when destroyed, so the list holds only
 * live backends. The constructor sets the factory before launching the application, and the
 * destructor closes visible windows, drains pending timed work and then clears the factory. The
 * free helpers drive the settings window as a user would: they open it through the desktop action,
 * walk every tab's views to find bound controls, and select tabs by label.
 */
#include "unit/app/settings/SettingsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/appkit/Application.h"
#include "kit/appkit/Binding.h"
#include "kit/appkit/TabView.h"
#include "kit/appkit/WindowController.h"

namespace settingstest {

// A backend that only records what it is asked. The drawing and control callbacks do nothing, and
// only requests to become key are counted.
class SettingsWorld::RecordingBackend final : public kit::WindowBackend {
 public:
  RecordingBackend(kit::Window& window, std::vector<RecordingBackend*>& backends)
      : window(window), backends(backends) {
    backends.push_back(this);
  }
  ~RecordingBackend() override { std::erase(backends, this); }

  void windowChanged(kit::WindowChange change) override {
    if (change == kit::WindowChange::Key) ++keyRequests;
  }
  void contentNeedsDisplay(kit::Rect, bool) override {}
  void controlChanged(kit::View&) override {}

  kit::Window& window;
  int keyRequests = 0;

 private:
  std::vector<RecordingBackend*>& backends;
};

SettingsWorld::SettingsWorld() {
  // The factory is set before launching, so any window created during launch also gets a recording
  // backend. The lambda captures `this`, which is why the destructor clears the factory again.
  kit::Window::setBackendFactory(
      [this](kit::Window& window) { return std::make_unique<RecordingBackend>(window, backends); });
  kit::Application::shared().finishLaunching();
}

SettingsWorld::~SettingsWorld() {
  // Visible windows are closed so their teardown runs while this world still exists. `runPending`
  // then lets any work the closes scheduled finish before the factory is removed.
  for (auto* backend : backends)
    if (backend->window.isVisible()) backend->window.close();
  app.time.runPending();
  kit::Window::setBackendFactory(nullptr);
}

std::vector<kit::Window*> SettingsWorld::shownWindows(const std::string& title) const {
  std::vector<kit::Window*> shown;
  for (auto* backend : backends)
    if (backend->window.isVisible() && backend->window.title() == title) shown.push_back(&backend->window);
  return shown;
}

kit::Window* SettingsWorld::shownWindow(const std::string& title) const {
  const auto shown = shownWindows(title);
  // EXPECT rather than ASSERT lets the test go on. With several matches the first is returned, and
  // with none the result is null.
  EXPECT_EQ(shown.size(), 1u) << "windows titled " << title;
  return shown.empty() ? nullptr : shown.front();
}

int SettingsWorld::keyRequests(const kit::Window& window) const {
  for (auto* backend : backends)
    if (&backend->window == &window) return backend->keyRequests;
  return 0;
}

std::shared_ptr<zentrel::SettingsViewController> SettingsWorld::openSettings() {
  kit::Application::shared().performDesktopAction("settings");
  auto* window = shownWindow("Zentrel Settings");
  if (!window) return nullptr;
  // The result is null when the window's content controller is not a SettingsViewController.
  return std::dynamic_pointer_cast<zentrel::SettingsViewController>(window->contentViewController());
}

void SettingsWorld::closeSettings() {
  if (auto* window = shownWindow("Zentrel Settings")) window->close();
  // Draining pending work after the close lets the release of the window finish before the test
  // checks anything.
  app.time.runPending();
}

void click(kit::Control& control) {
  // The release is reported as inside the control, which makes it a completed click.
  control.userPressed();
  control.userReleased(true);
}

namespace {

void collect(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::View>>& views) {
  // Null views and views already collected are skipped, so a view reachable twice is listed once
  // and a cycle cannot recurse forever.
  if (!view || std::find(views.begin(), views.end(), view) != views.end()) return;
  views.push_back(view);
  for (const auto& subview : view->subviews()) collect(subview, views);
}

}  // namespace

std::vector<std::shared_ptr<kit::View>> settingsViews(const zentrel::SettingsViewController& settings) {
  std::vector<std::shared_ptr<kit::View>> views;
  // `tabView` is a weak reference. If it has expired, the result is an empty list.
  const auto tabs = settings.tabView.lock();
  if (!tabs) return views;
  // Every tab item is walked, not only the selected one, so controls on hidden tabs are found too.
  for (const auto& item : tabs->tabViewItems()) collect(item->view(), views);
  return views;
}

template <class ControlClass>
std::shared_ptr<ControlClass> boundControl(const zentrel::SettingsViewController& settings, const std::string& key) {
  for (const auto& view : settingsViews(settings)) {
    auto control = std::dynamic_pointer_cast<ControlClass>(view);
    // The first match in depth-first order wins. Controls without a binding are passed over.
    if (control && control->binding() && control->binding()->key() == key) return control;
  }
  ADD_FAILURE() << "no control of the settings window is bound to " << key;
  return nullptr;
}

// The template is defined in this file, so only these two explicit instantiations, for Button and
// PopUpButton, can be linked by other test files.
template std::shared_ptr<kit::Button> boundControl(const zentrel::SettingsViewController&, const std::string&);
template std::shared_ptr<kit::PopUpButton> boundControl(const zentrel::SettingsViewController&, const std::string&);

void selectTab(zentrel::SettingsViewController& settings, const std::string& label) {
  const auto tabs = settings.tabView.lock();
  // A failed ASSERT here returns only from this helper, not from the calling test.
  ASSERT_TRUE(tabs);
  for (const auto& item : tabs->tabViewItems())
    if (item->label() == label) return tabs->selectTabViewItem(*item);
  ADD_FAILURE() << "no tab labelled " << label;
}

}  // namespace settingstest
