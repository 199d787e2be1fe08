#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/services/Workspace.h"

namespace testsupport {

// The desktop's other programs, as a test sets them: launching and quitting post the workspace's
// notifications like the host does.
class FakeWorkspace final : public kit::WorkspaceBackend {
 public:
  FakeWorkspace();
  ~FakeWorkspace() override;

  void launch(const std::string& bundleIdentifier);
  void quit(const std::string& bundleIdentifier);
  // Running without a launch notification, as at the program's start.
  void setRunning(const std::string& bundleIdentifier);

  std::vector<std::shared_ptr<kit::RunningApplication>> runningApplications() override;
  bool activate(const kit::RunningApplication& application, kit::ApplicationActivationOptions options) override;
  bool openURL(const std::string& url) override;
  bool launchApplication(const std::string& bundleIdentifier) override;

  std::vector<std::string> activated;
  std::vector<std::string> openedURLs;
  std::vector<std::string> launchRequests;
  // Bundle identifiers whose launch fails, as for a player that is not installed.
  std::vector<std::string> notInstalled;

 private:
  std::vector<std::shared_ptr<kit::RunningApplication>> running;
};

}  // namespace testsupport
