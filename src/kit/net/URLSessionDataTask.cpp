/*
 * Hands a task to its session's worker on the first `resume` only.
 */
#include "kit/net/URLSessionDataTask.h"

#include "kit/net/SessionWorker.h"

namespace kit {

URLSessionDataTask::URLSessionDataTask(std::weak_ptr<SessionWorker> worker, URLRequest request,
                                       CompletionHandler completion)
    : worker(std::move(worker)), request(std::move(request)), completion(std::move(completion)) {}

void URLSessionDataTask::resume() {
  // `exchange` returns the previous flag, so only the first call continues.
  if (resumed.exchange(true)) return;
  if (auto live = worker.lock()) live->add(*this);
}

}  // namespace kit
