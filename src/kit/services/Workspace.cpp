/*
 * Forwards each query to the host's backend when one is set, answering an empty list or false
 * without one, and posts launch and quit notifications on the workspace's own centre.
 */
#include "kit/services/Workspace.h"

namespace kit {

Workspace& Workspace::shared() {
  static Workspace workspace;
  return workspace;
}

std::vector<std::shared_ptr<RunningApplication>> Workspace::runningApplications() const {
  return host ? host->runningApplications() : std::vector<std::shared_ptr<RunningApplication>>{};
}

bool Workspace::openURL(const std::string& url) const { return host && host->openURL(url); }

bool Workspace::launchApplication(const std::string& bundleIdentifier) const {
  return host && host->launchApplication(bundleIdentifier);
}

void Workspace::postApplicationNotification(const std::string& name,
                                            std::shared_ptr<RunningApplication> application) {
  // The user info carries only the application, under workspaceApplicationKey.
  Notification notification{name, nullptr, {}};
  notification.userInfo[workspaceApplicationKey] = std::move(application);
  center.post(std::move(notification));
}

std::vector<std::shared_ptr<RunningApplication>> RunningApplication::runningApplicationsWithBundleIdentifier(
    const std::string& bundleIdentifier) {
  std::vector<std::shared_ptr<RunningApplication>> matching;
  // Keeps the workspace's order; identifiers compare exactly, case included.
  for (auto& application : Workspace::shared().runningApplications())
    if (application->bundleIdentifier() == bundleIdentifier) matching.push_back(application);
  return matching;
}

bool RunningApplication::activateWithOptions(ApplicationActivationOptions options) const {
  // False without a backend, otherwise the backend's answer.
  auto* host = Workspace::shared().backend();
  return host && host->activate(*this, options);
}

}  // namespace kit
