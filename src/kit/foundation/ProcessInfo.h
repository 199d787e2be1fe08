#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kit {

struct OperatingSystemVersion {
  std::int64_t majorVersion = 0;
  std::int64_t minorVersion = 0;
  std::int64_t patchVersion = 0;
};

// What the program knows of the system it runs on. The system's version is the distribution's
// release, from "VERSION_ID" of os-release ("12" on one, "24.04" on another); a rolling
// distribution has none. Safe from any thread once the test's path, if any, is set.
class ProcessInfo {
 public:
  static ProcessInfo& processInfo();

  // None when os-release is missing or unreadable, or names no numeric release.
  std::optional<OperatingSystemVersion> operatingSystemVersion() const;
  // Also true when the system's version is unknown: a rolling release is taken to be recent.
  bool isOperatingSystemAtLeastVersion(OperatingSystemVersion version) const;

  // Tests read their own file; an empty path restores the system's (/etc/os-release, else
  // /usr/lib/os-release). Set it before any reader runs.
  void setOSReleasePath(std::filesystem::path path) { osReleaseOverride = std::move(path); }

 private:
  ProcessInfo() = default;
  std::filesystem::path osReleaseOverride;
};

}  // namespace kit
