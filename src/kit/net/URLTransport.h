#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/net/URLError.h"
#include "kit/net/URLRequest.h"

namespace kit {

// What one exchange gave: an answer (body and head), or an error.
struct URLTransportResult {
  static URLTransportResult failed(URLError error) { return {std::nullopt, std::nullopt, std::move(error)}; }
  static URLTransportResult answered(std::vector<std::uint8_t> data, HTTPURLResponse response) {
    return {std::move(data), std::move(response), std::nullopt};
  }

  std::optional<std::vector<std::uint8_t>> data;
  std::optional<HTTPURLResponse> response;
  std::optional<URLError> error;
};

// Moves one request over the wire for a session. The program uses libcurl; tests install a
// scripted double so that nothing reaches the network. A session makes one transport per request
// and destroys it once the request's completion has run.
class URLTransport {
 public:
  using Factory = std::function<std::unique_ptr<URLTransport>()>;

  virtual ~URLTransport() = default;

  // Runs the exchange to its end on the calling thread, which is the session's queue.
  virtual URLTransportResult perform(const URLRequest& request, TimeInterval timeout, std::size_t maximumBodySize) = 0;
  // From any thread: a running `perform` ends soon with `cancelled`; a later one ends at once.
  virtual void cancel() = 0;

  // The transport of every session's next exchange; an empty factory restores libcurl's.
  // Set it before any request, from the main thread.
  static void setFactory(Factory factory);
  static std::unique_ptr<URLTransport> make();
};

}  // namespace kit
