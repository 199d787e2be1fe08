/*
 * Each session starts its worker on construction and stops it on destruction. Tasks get only a
 * weak reference to the worker, so they cannot keep it alive.
 */
#include "kit/net/URLSession.h"

#include "kit/net/SessionWorker.h"

namespace kit {

URLSession::URLSession(URLSessionConfiguration configuration)
    : sessionConfiguration(configuration), worker(SessionWorker::start(configuration)) {}

URLSession::~URLSession() { worker->stop(); }

URLSession& URLSession::sharedSession() {
  // A function-local static is built on first use and destroyed at program exit.
  static URLSession session;
  return session;
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTaskWithRequest(URLRequest request,
                                                                    URLSessionDataTask::CompletionHandler completion) {
  return std::make_shared<URLSessionDataTask>(worker, std::move(request), std::move(completion));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTaskWithURL(URL url, URLSessionDataTask::CompletionHandler completion) {
  return dataTaskWithRequest(URLRequest(std::move(url)), std::move(completion));
}

}  // namespace kit
