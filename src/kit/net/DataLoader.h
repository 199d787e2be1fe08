#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// The bytes behind a URL, fetched by a URL session of the loader's own with a short timeout and a
// size cap, so that a server that never answers cannot hold up the main thread nor another cover.
// For the covers.
class DataLoader {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Called once with the bytes, or none; on the loader's session's queue (at once, on the caller's
  // thread, for a URL that is not on the web).
  using Completion = std::function<void(std::optional<Bytes> bytes)>;
  using Transport = std::function<void(const std::string& url, Completion completion)>;

  // Connecting and transfer together; a cover that takes longer is not worth waiting for.
  static constexpr double timeoutSeconds = 5;
  // Far above any cover, far below what would hurt the program.
  static constexpr std::size_t maximumBytes = 16 * 1024 * 1024;

  // Returns at once. None for anything but an http or https URL, and when the fetch fails, times
  // out, answers an HTTP error or runs past `maximumBytes`.
  static void loadDataWithContentsOfURL(const std::string& url, Completion completion);

  // Tests install their own transport so that nothing reaches the network; an empty function
  // restores the real one. Set it from the main thread while no load is under way.
  static void setTransport(Transport transport);
};

}  // namespace kit
