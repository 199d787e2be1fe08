#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/appkit/Application.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/WindowController.h"
#include "kit/foundation/Date.h"
#include "kit/foundation/Notification.h"

namespace zentrel {

// More than a week since the last check; a date in the future never makes a check due.
bool updateCheckIsDue(std::optional<kit::Date> lastUpdateCheck, kit::Date now);

// Starts the program and owns the windows over and above the Dock: which exist, where they lie,
// and when they close as players come and go or the Dock moves to another edge.
class AppDelegate final : public kit::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
 public:
  AppDelegate();

  void applicationDidFinishLaunching() override;
  bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
  void applicationWillTerminate() override;

  void setUpAtLaunch();
  void showDockWindow();
  void showProgressBarWindow();
  void applyOpenAtLogin();

  // The update check. `completion` runs when the check has an answer.
  void checkForUpdates(std::function<void()> completion);
  void finishUpdateCheck();

  // Connected by the storyboard; nothing reads it.
  std::weak_ptr<kit::Menu> dockMenu;
  std::shared_ptr<kit::WindowController> dockWindow;
  std::shared_ptr<kit::WindowController> progressBarWindow;

 private:
  void playerAppLaunched(const kit::Notification& notification);
  void playerAppTerminated(const kit::Notification& notification);
  void screenParametersChanged(const kit::Notification& notification, std::string& keptDockEdge);
  void observeValueForKeyPath(const std::string& keyPath);

  const kit::Storyboard storyboard;
};

}  // namespace zentrel
