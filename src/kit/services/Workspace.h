#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/RunningApplication.h"

namespace kit {

inline constexpr const char* workspaceDidLaunchApplicationNotification = "NSWorkspaceDidLaunchApplicationNotification";
inline constexpr const char* workspaceDidTerminateApplicationNotification =
    "NSWorkspaceDidTerminateApplicationNotification";
// User-info key of both: the application, as std::shared_ptr<RunningApplication>.
inline constexpr const char* workspaceApplicationKey = "NSWorkspaceApplicationKey";

// What the host knows of the desktop's other programs. Main thread only.
class WorkspaceBackend {
 public:
  virtual ~WorkspaceBackend() = default;
  virtual std::vector<std::shared_ptr<RunningApplication>> runningApplications() = 0;
  virtual bool activate(const RunningApplication& application, ApplicationActivationOptions options) = 0;
  virtual bool openURL(const std::string& url) = 0;
  // Starts the program with this bundle identifier; false when none is installed.
  virtual bool launchApplication(const std::string& bundleIdentifier) = 0;
};

class Workspace {
 public:
  static Workspace& shared();

  NotificationCenter& notificationCenter() { return center; }

  std::vector<std::shared_ptr<RunningApplication>> runningApplications() const;
  bool openURL(const std::string& url) const;
  bool launchApplication(const std::string& bundleIdentifier) const;

  // Posts a launch or quit on the workspace's centre with the application in the user info.
  void postApplicationNotification(const std::string& name, std::shared_ptr<RunningApplication> application);

  WorkspaceBackend* backend() const { return host; }
  void setBackend(WorkspaceBackend* backend) { host = backend; }

 private:
  Workspace() = default;
  NotificationCenter center;
  WorkspaceBackend* host = nullptr;
};

}  // namespace kit
