#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// The bytes behind a URL, fetched on the calling thread, which waits for them. For the few places
// where a caller cannot go on without the bytes (a cover for the surface being refreshed); every
// other request goes through the asynchronous URL session.
class DataLoader {
 public:
  using Fetch = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& url)>;

  // Connecting and transfer together; a cover that takes longer is not worth a frozen display.
  static constexpr long timeoutSeconds = 5;
  // Far above any cover, far below what would hurt the program.
  static constexpr std::size_t maximumBytes = 16 * 1024 * 1024;

  // None for anything but an http or https URL, and when the fetch fails, times out, answers an
  // HTTP error or runs past `maximumBytes`.
  static std::optional<std::vector<std::uint8_t>> dataWithContentsOfURL(const std::string& url);

  // Tests install their own fetch so that nothing reaches the network; an empty function restores
  // the real one. Set it before any load, from the main thread.
  static void setFetch(Fetch fetch);
};

}  // namespace kit
