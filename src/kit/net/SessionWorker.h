#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/net/URLSessionConfiguration.h"
#include "kit/net/URLTransport.h"

namespace kit {

class URLSessionDataTask;

// A session's queue: one thread that sends the resumed tasks' requests one after another and runs
// each completion when its answer is in. It lives while its session or its own thread needs it.
class SessionWorker : public std::enable_shared_from_this<SessionWorker> {
 public:
  static std::shared_ptr<SessionWorker> start(URLSessionConfiguration configuration);

  // Any thread. The worker keeps a copy of the request and the completion.
  void add(URLSessionDataTask& task);
  // Any thread: drops the tasks not yet sent and cancels the one in flight, whose completion then
  // does not run; waits for the thread unless called on it.
  void stop();

 private:
  struct Pending {
    URLRequest request;
    std::function<void(std::optional<std::vector<std::uint8_t>>, std::optional<HTTPURLResponse>,
                       std::optional<URLError>)>
        completion;
  };

  explicit SessionWorker(URLSessionConfiguration configuration);
  void run();
  URLTransportResult send(const URLRequest& request, URLTransport& transport);

  const URLSessionConfiguration configuration;
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Pending> pending;
  URLTransport* inFlight = nullptr;
  bool stopping = false;
  std::thread thread;
};

}  // namespace kit
