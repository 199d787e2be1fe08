#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kit {

enum class ApplicationActivationOptions { ActivateAllWindows = 1, ActivateIgnoringOtherApps = 2 };

// Another program that runs on the desktop, as the workspace reports it.
class RunningApplication {
 public:
  RunningApplication(std::string bundleIdentifier, std::string localizedName, std::string processIdentity)
      : identifier(std::move(bundleIdentifier)), name(std::move(localizedName)), process(std::move(processIdentity)) {}

  static std::vector<std::shared_ptr<RunningApplication>> runningApplicationsWithBundleIdentifier(
      const std::string& bundleIdentifier);

  const std::string& bundleIdentifier() const { return identifier; }
  const std::string& localizedName() const { return name; }
  // The host's handle of the program (on this desktop, its bus name).
  const std::string& processIdentity() const { return process; }

  bool activateWithOptions(ApplicationActivationOptions options) const;

 private:
  std::string identifier;
  std::string name;
  std::string process;
};

}  // namespace kit
