#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/appkit/Application.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/WindowController.h"
#include "kit/foundation/Date.h"
#include "kit/foundation/Notification.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/net/URLError.h"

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

  // The update check: asks the beacon once; `completion` runs on the main queue after every answer,
  // with the shared update values already written. Main thread.
  void checkForUpdates(std::function<void()> completion);
  // The completion of a check's request, on the URL session's queue: writes the shared update
  // values, then queues `completion` on the main queue. `installedVersion` is the installed
  // version with its dots deleted, none when that is no whole number.
  static void handleUpdateBeaconResponse(std::optional<std::vector<std::uint8_t>> data,
                                         std::optional<kit::HTTPURLResponse> response,
                                         std::optional<kit::URLError> error, std::function<void()> completion,
                                         std::optional<std::int64_t> installedVersion);
  // The launch-time check's completion: opens the settings window on its Updates tab when a newer
  // version is known and "automaticallyOpenUpdatesTab" is set; always stores the check's date.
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
