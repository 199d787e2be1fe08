#pragma once

#include <cstddef>

#include "kit/foundation/Clock.h"

namespace kit {

// How a session sends its requests. Sessions keep no URL cache at all: every request reaches the
// server, so a configuration has no cache to remove.
struct URLSessionConfiguration {
  static URLSessionConfiguration defaultSessionConfiguration() { return {}; }

  // Seconds for a whole exchange, connecting included, unless the request sets its own.
  TimeInterval timeoutIntervalForRequest = 60;
  // A body that grows past this ends the request with `dataLengthExceedsMaximum`, so an endless
  // answer never takes unbounded memory.
  std::size_t maximumResponseBodySize = 16 * 1024 * 1024;
};

}  // namespace kit
