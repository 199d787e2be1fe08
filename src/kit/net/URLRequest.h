#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/net/URL.h"

namespace kit {

// One HTTP request as a session sends it.
struct URLRequest {
  explicit URLRequest(URL url) : url(std::move(url)) {}

  URL url;
  std::string httpMethod = "GET";
  // Sent in this order, as given.
  std::vector<std::pair<std::string, std::string>> allHTTPHeaderFields;
  std::vector<std::uint8_t> httpBody;
  // Seconds for the whole exchange; none takes the session's `timeoutIntervalForRequest`.
  std::optional<TimeInterval> timeoutInterval;
  // A request that carries a secret (a code, a verifier, a token) goes only over https, or plain
  // http to the loopback address, and follows no redirect to another origin (scheme, host and
  // port): such an answer ends it with `secureConnectionRequired` or `redirectToAnotherOrigin`.
  bool carriesSecret = false;
};

}  // namespace kit
