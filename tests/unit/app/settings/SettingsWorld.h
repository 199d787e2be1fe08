#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ViewControllers/SettingsViewController.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/PopUpButton.h"
#include "kit/appkit/Window.h"
#include "support/AppWorld.h"

namespace settingstest {

// The app's world with a launched application whose windows are recorded as the host would
// show them, so that a test opens windows the way the user does and finds them by title.
class SettingsWorld {
 public:
  SettingsWorld();
  ~SettingsWorld();

  // The shown windows titled `title`.
  std::vector<kit::Window*> shownWindows(const std::string& title) const;
  // The one shown window titled `title`; fails the test when there is not exactly one.
  kit::Window* shownWindow(const std::string& title) const;
  // How often each window was asked to take the keyboard focus.
  int keyRequests(const kit::Window& window) const;

  // Performs the desktop entry's "settings" action and answers the window's content.
  std::shared_ptr<zentrel::SettingsViewController> openSettings();
  // Closes the settings window and lets go of it as the program does.
  void closeSettings();

  testsupport::AppWorld app;

 private:
  class RecordingBackend;
  std::vector<RecordingBackend*> backends;
};

// The user's clicks: a press and a release inside the control.
void click(kit::Control& control);
// Every view of the settings window's tabs, the unselected ones too.
std::vector<std::shared_ptr<kit::View>> settingsViews(const zentrel::SettingsViewController& settings);
// The control of the settings window bound to `key`; fails the test when there is none.
template <class ControlClass>
std::shared_ptr<ControlClass> boundControl(const zentrel::SettingsViewController& settings, const std::string& key);
// Selects the tab labelled `label` as the user does.
void selectTab(zentrel::SettingsViewController& settings, const std::string& label);

}  // namespace settingstest
