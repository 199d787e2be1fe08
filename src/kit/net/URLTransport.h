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

// Moves a session's requests over the wire, any number at a time. The program uses libcurl; tests
// install a scripted double so that nothing reaches the network. A session makes a transport when
// a request arrives while it has none, and destroys it once every exchange has ended and its
// completion has run; destroying it ends the exchanges still running, whose results are never given.
// All calls but `wakeUp` come from the session's own thread.
class URLTransport {
 public:
  using Exchange = std::uint64_t;
  struct Finished {
    Exchange exchange;
    URLTransportResult result;
  };
  using Factory = std::function<std::unique_ptr<URLTransport>()>;

  virtual ~URLTransport() = default;

  // Begins the exchange and returns at once.
  virtual void start(Exchange exchange, const URLRequest& request, TimeInterval timeout,
                     std::size_t maximumBodySize) = 0;
  // Moves the exchanges on and gives those that ended, in the order they ended; while none has,
  // waits for one, for at most about a second or until `wakeUp`.
  virtual std::vector<Finished> waitForFinished() = 0;
  // From any thread: the running or the next `waitForFinished` returns soon.
  virtual void wakeUp() = 0;

  // The transport of every session that needs a new one; an empty factory restores libcurl's.
  // Set it while no request is under way, from the main thread.
  static void setFactory(Factory factory);
  static std::unique_ptr<URLTransport> make();
};

}  // namespace kit
