#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/net/HTTPURLResponse.h"
#include "kit/net/URLError.h"
#include "kit/net/URLRequest.h"

namespace kit {

class SessionWorker;

// One request of a session. Nothing is sent before `resume`.
class URLSessionDataTask {
 public:
  // Runs once, on the session's queue: with an error, or with the body and the answer's head.
  using CompletionHandler = std::function<void(std::optional<std::vector<std::uint8_t>> data,
                                               std::optional<HTTPURLResponse> response, std::optional<URLError> error)>;

  URLSessionDataTask(std::weak_ptr<SessionWorker> worker, URLRequest request, CompletionHandler completion);

  // Safe from any thread; a second call, or a call after the session is gone, does nothing.
  void resume();

  const URLRequest& originalRequest() const { return request; }

 private:
  friend class SessionWorker;

  std::weak_ptr<SessionWorker> worker;
  URLRequest request;
  CompletionHandler completion;
  std::atomic<bool> resumed = false;
};

}  // namespace kit
