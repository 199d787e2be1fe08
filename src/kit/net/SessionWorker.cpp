/*
 * Runs a session's requests on one thread. `add` queues requests under the mutex and wakes both
 * the condition variable and the transport. `run` takes the whole queue, starts each exchange,
 * collects finished ones from `waitForFinished` and calls their completions. `stop` sets
 * `stopping`, which ends the loop, and the transport is released once nothing is pending or in
 * flight.
 */
#include "kit/net/SessionWorker.h"

#include <map>

#include "kit/net/CurlGlobal.h"

namespace kit {
namespace {

// The host arrives in lower case from `URL`, and an IPv6 host carries its brackets.
bool isLoopback(const URL& url) { return url.host() == "127.0.0.1" || url.host() == "[::1]"; }

// Why a request is not sent at all, if it is not.
std::optional<URLError> refusal(const URLRequest& request) {
  const std::string& scheme = request.url.scheme();
  if (scheme != "http" && scheme != "https")
    return URLError{URLErrorCode::unsupportedURL, "only http and https are sent"};
  // Plain http is allowed for a secret only to the loopback host.
  if (request.carriesSecret && scheme == "http" && !isLoopback(request.url))
    return URLError{URLErrorCode::secureConnectionRequired, "a secret travels only over https"};
  return std::nullopt;
}

}  // namespace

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
    // After `stop`, a task is dropped here and its completion never runs.
    if (stopping) return;
    pending.push_back(Pending{task.request, std::move(task.completion)});
    if (!transport) transport = URLTransport::make();
    // Wakes a thread blocked in `waitForFinished`, so a new request is started without waiting up
    // to about a second.
    transport->wakeUp();
  }
  arrived.notify_one();
}

void SessionWorker::stop() {
  std::deque<Pending> dropped;
  {
    std::lock_guard lock(mutex);
    stopping = true;
    // The dropped completions are destroyed when `stop` returns, outside the lock.
    dropped.swap(pending);
    if (transport) transport->wakeUp();
  }
  arrived.notify_one();
  // Joining its own thread cannot succeed, so a `stop` reached from inside a completion detaches
  // instead.
  if (std::this_thread::get_id() == thread.get_id()) {
    thread.detach();
  } else if (thread.joinable()) {
    thread.join();
  }
}

bool SessionWorker::isStopping() {
  std::lock_guard lock(mutex);
  return stopping;
}

void SessionWorker::retireTransportIfIdle() {
  std::unique_ptr<URLTransport> retired;
  {
    std::lock_guard lock(mutex);
    // `retired` outlives the lock guard, so the transport is destroyed after the mutex is
    // released.
    if (pending.empty()) retired = std::move(transport);
  }
}

void SessionWorker::run() {
  std::map<URLTransport::Exchange, URLSessionDataTask::CompletionHandler> inFlight;
  URLTransport::Exchange nextExchange = 1;
  for (;;) {
    std::deque<Pending> arriving;
    URLTransport* wire = nullptr;
    {
      std::unique_lock lock(mutex);
      // Blocks here only when nothing is in flight; otherwise `waitForFinished` does the waiting.
      if (inFlight.empty()) arrived.wait(lock, [this] { return stopping || !pending.empty(); });
      if (stopping) break;
      arriving.swap(pending);
      // The raw pointer is used outside the lock; only this thread replaces or retires
      // `transport`.
      wire = transport.get();
    }
    std::vector<URLTransport::Finished> finished;
    for (auto& next : arriving) {
      const URLTransport::Exchange exchange = nextExchange++;
      // Refused requests are entered too, so their completions take the same path as answered
      // ones.
      inFlight.emplace(exchange, std::move(next.completion));
      if (auto error = refusal(next.request)) {
        finished.push_back({exchange, URLTransportResult::failed(std::move(*error))});
        continue;
      }
      const TimeInterval timeout = next.request.timeoutInterval.value_or(configuration.timeoutIntervalForRequest);
      wire->start(exchange, next.request, timeout, configuration.maximumResponseBodySize);
    }
    // When refusals already finished, the wait is skipped so they complete at once; the new
    // exchanges report on a later round.
    if (finished.empty()) finished = wire->waitForFinished();
    for (auto& [exchange, result] : finished) {
      const auto found = inFlight.find(exchange);
      if (found == inFlight.end()) continue;
      const auto completion = std::move(found->second);
      inFlight.erase(found);
      // Checked before each completion, so a `stop` during a batch suppresses the rest.
      if (isStopping()) break;
      if (completion) completion(std::move(result.data), std::move(result.response), std::move(result.error));
    }
    if (inFlight.empty()) retireTransportIfIdle();
  }
  // The transfers still running end with their transport; their completions never run.
  std::unique_ptr<URLTransport> ended;
  // `ended` was declared before the guard, so it is destroyed after the lock is released.
  std::lock_guard lock(mutex);
  ended = std::move(transport);
}

}  // namespace kit
