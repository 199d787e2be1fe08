#include "kit/net/SessionWorker.h"

#include "kit/net/CurlGlobal.h"
#include "kit/net/URLSessionDataTask.h"

namespace kit {

std::shared_ptr<SessionWorker> SessionWorker::start(URLSessionConfiguration configuration) {
  initializeCurl();
  std::shared_ptr<SessionWorker> worker(new SessionWorker(configuration));
  // The thread owns the worker too, so that a completion that drops the last session can finish.
  worker->thread = std::thread([self = worker] { self->run(); });
  return worker;
}

SessionWorker::SessionWorker(URLSessionConfiguration configuration) : configuration(configuration) {}

void SessionWorker::add(URLSessionDataTask& task) {
  {
    std::lock_guard lock(mutex);
    if (stopping) return;
    pending.push_back(Pending{task.request, std::move(task.completion)});
  }
  arrived.notify_one();
}

void SessionWorker::stop() {
  std::deque<Pending> dropped;
  {
    std::lock_guard lock(mutex);
    stopping = true;
    dropped.swap(pending);
    if (inFlight) inFlight->cancel();
  }
  arrived.notify_one();
  if (std::this_thread::get_id() == thread.get_id()) {
    thread.detach();
  } else if (thread.joinable()) {
    thread.join();
  }
}

void SessionWorker::run() {
  for (;;) {
    std::optional<Pending> next;
    {
      std::unique_lock lock(mutex);
      arrived.wait(lock, [this] { return stopping || !pending.empty(); });
      if (stopping) return;
      next.emplace(std::move(pending.front()));
      pending.pop_front();
    }
    // The transport lives until the completion has run: the exchange ends there.
    const auto transport = URLTransport::make();
    auto result = send(next->request, *transport);
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
    }
    if (next->completion)
      next->completion(std::move(result.data), std::move(result.response), std::move(result.error));
  }
}

URLTransportResult SessionWorker::send(const URLRequest& request, URLTransport& transport) {
  const std::string& scheme = request.url.scheme();
  if (scheme != "http" && scheme != "https")
    return URLTransportResult::failed(URLError{URLErrorCode::unsupportedURL, "only http and https are sent"});
  {
    std::lock_guard lock(mutex);
    if (stopping) return URLTransportResult::failed(URLError{URLErrorCode::cancelled, "cancelled"});
    inFlight = &transport;
  }
  auto result = transport.perform(request, request.timeoutInterval.value_or(configuration.timeoutIntervalForRequest),
                                   configuration.maximumResponseBodySize);
  std::lock_guard lock(mutex);
  inFlight = nullptr;
  return result;
}

}  // namespace kit
