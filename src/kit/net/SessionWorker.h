#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/net/URLSessionConfiguration.h"
#include "kit/net/URLSessionDataTask.h"
#include "kit/net/URLTransport.h"

namespace kit {

// A session's queue: one thread that keeps every resumed request in flight at once on the
// session's transport and runs each completion there, one at a time, in the order the answers
// come. It lives while its session or its own thread needs it.
class SessionWorker : public std::enable_shared_from_this<SessionWorker> {
 public:
  static std::shared_ptr<SessionWorker> start(URLSessionConfiguration configuration);

  // Any thread. The worker keeps a copy of the request and the completion.
  void add(URLSessionDataTask& task);
  // Any thread: drops the tasks not yet sent and cancels those in flight, whose completions then
  // do not run; waits for the thread unless called on it.
  void stop();

 private:
  struct Pending {
    URLRequest request;
    URLSessionDataTask::CompletionHandler completion;
  };

  explicit SessionWorker(URLSessionConfiguration configuration);
  void run();
  bool isStopping();
  // Hands the transport back when nothing is pending any more, so that an idle session holds no
  // connection and the next request takes the transport installed at that time.
  void retireTransportIfIdle();

  const URLSessionConfiguration configuration;
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<Pending> pending;
  // Made by `add` for the first request of a busy spell; used without the lock by the thread only,
  // which alone ends it.
  std::unique_ptr<URLTransport> transport;
  bool stopping = false;
  std::thread thread;
};

}  // namespace kit
