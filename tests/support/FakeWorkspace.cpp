/*
 * Serves as the shared workspace's backend for its lifetime and keeps an in-memory list of running
 * programs. launch and quit change the list and then post the matching notification, while the
 * overridden calls only record what was asked.
 */
#include "support/FakeWorkspace.h"

#include <algorithm>

namespace testsupport {

FakeWorkspace::FakeWorkspace() { kit::Workspace::shared().setBackend(this); }

FakeWorkspace::~FakeWorkspace() { kit::Workspace::shared().setBackend(nullptr); }

void FakeWorkspace::setRunning(const std::string& bundleIdentifier) {
  // The bundle identifier serves as name and process identity too; the same identifier may be
  // added twice.
  running.push_back(std::make_shared<kit::RunningApplication>(bundleIdentifier, bundleIdentifier, bundleIdentifier));
}

void FakeWorkspace::launch(const std::string& bundleIdentifier) {
  setRunning(bundleIdentifier);
  kit::Workspace::shared().postApplicationNotification(kit::workspaceDidLaunchApplicationNotification, running.back());
}

void FakeWorkspace::quit(const std::string& bundleIdentifier) {
  const auto found = std::find_if(running.begin(), running.end(), [&](const auto& application) {
    return application->bundleIdentifier() == bundleIdentifier;
  });
  // Quitting a program that is not running posts nothing; with duplicates, only the first match is
  // removed.
  if (found == running.end()) return;
  auto application = *found;
  running.erase(found);
  kit::Workspace::shared().postApplicationNotification(kit::workspaceDidTerminateApplicationNotification,
                                                       application);
}

std::vector<std::shared_ptr<kit::RunningApplication>> FakeWorkspace::runningApplications() { return running; }

bool FakeWorkspace::activate(const kit::RunningApplication& application, kit::ApplicationActivationOptions) {
  activated.push_back(application.bundleIdentifier());
  return true;
}

bool FakeWorkspace::openURL(const std::string& url) {
  openedURLs.push_back(url);
  return true;
}

// Recorded even when it fails, which it does only for identifiers in notInstalled.
bool FakeWorkspace::launchApplication(const std::string& bundleIdentifier) {
  launchRequests.push_back(bundleIdentifier);
  return std::find(notInstalled.begin(), notInstalled.end(), bundleIdentifier) == notInstalled.end();
}

}  // namespace testsupport
