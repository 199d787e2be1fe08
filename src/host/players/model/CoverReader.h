#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::host {

// The bytes of a cover that a local player names by URL: a file:// URL read from disk, or a
// data: URL decoded. Remote covers answer none: a handler blocks the main thread, and the local
// players that stand for the Music app name files or embed the image.
class CoverReader {
 public:
  // Larger files are no cover; reading them would stall the main thread.
  static constexpr std::size_t maximumSize = 8 * 1024 * 1024;

  static std::optional<std::vector<std::uint8_t>> read(const std::string& url);
};

}  // namespace zentrel::host
