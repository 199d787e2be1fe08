/*
 * Finds the system release by reading VERSION_ID from os-release and parsing it as up to three
 * dot-separated non-negative integers. Callers compare it part by part against a required version
 * and treat an unknown release as new enough.
 */
#include "kit/foundation/ProcessInfo.h"

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>

namespace kit {
namespace {

// Returns the value of the first VERSION_ID= line, or none when the file cannot be opened or has
// no such line.
std::optional<std::string> osReleaseVersionID(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  constexpr std::string_view key = "VERSION_ID=";
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with(key)) continue;
    // For VERSION_ID="24.04" the quotes are stripped below, giving 24.04; unmatched quotes are
    // kept.
    std::string value = line.substr(key.size());
    // The value may stand in double or single quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return std::nullopt;
}

// "24.04" and "12" are versions; "bookworm", "" and "1..2" are not. Missing parts count as 0.
std::optional<OperatingSystemVersion> parseVersion(std::string_view text) {
  std::int64_t parts[3] = {0, 0, 0};
  std::size_t index = 0;
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  for (;;) {
    if (index == 3) return std::nullopt;
    const auto [stop, error] = std::from_chars(cursor, end, parts[index++]);
    // from_chars accepts a leading '-', so negatives are rejected here; an empty part fails to
    // parse.
    if (error != std::errc() || parts[index - 1] < 0) return std::nullopt;
    if (stop == end) break;
    if (*stop != '.') return std::nullopt;
    cursor = stop + 1;
  }
  return OperatingSystemVersion{parts[0], parts[1], parts[2]};
}

}  // namespace

ProcessInfo& ProcessInfo::processInfo() {
  static ProcessInfo info;
  return info;
}

std::optional<OperatingSystemVersion> ProcessInfo::operatingSystemVersion() const {
  std::filesystem::path path = osReleaseOverride;
  if (path.empty()) {
    std::error_code ignored;
    // An error from exists counts as absent, so the /usr/lib file is tried.
    path = std::filesystem::exists("/etc/os-release", ignored) ? "/etc/os-release" : "/usr/lib/os-release";
  }
  const auto versionID = osReleaseVersionID(path);
  if (!versionID) return std::nullopt;
  return parseVersion(*versionID);
}

bool ProcessInfo::isOperatingSystemAtLeastVersion(OperatingSystemVersion version) const {
  const auto running = operatingSystemVersion();
  if (!running) return true;
  // Compared part by part: 24.4.0 against 22.10.0 is decided by 24 > 22.
  return std::tie(running->majorVersion, running->minorVersion, running->patchVersion) >=
         std::tie(version.majorVersion, version.minorVersion, version.patchVersion);
}

}  // namespace kit
