#pragma once

#include <memory>

#include "kit/net/URLSessionConfiguration.h"
#include "kit/net/URLSessionDataTask.h"

namespace kit {

class SessionWorker;

// Sends HTTP requests off the main thread. Each session has its own serial queue, one thread that
// keeps every resumed request in flight at once and runs their completions there, one at a time, in
// the order their answers come, never on the main thread; a slow server holds back only its own
// request. A completion that has work for the main thread hands it to the main queue. Tasks may be
// made and resumed from any thread. Only http and https URLs are sent; anything else completes with
// `unsupportedURL`. Destroying a session cancels what it has not finished: those completions do not
// run, and the destructor waits for a completion that is running (unless it runs inside one).
class URLSession {
 public:
  explicit URLSession(URLSessionConfiguration configuration = URLSessionConfiguration::defaultSessionConfiguration());
  ~URLSession();
  URLSession(const URLSession&) = delete;
  URLSession& operator=(const URLSession&) = delete;

  // One session for the whole program, with the default configuration.
  static URLSession& sharedSession();

  const URLSessionConfiguration& configuration() const { return sessionConfiguration; }

  std::shared_ptr<URLSessionDataTask> dataTaskWithRequest(URLRequest request,
                                                          URLSessionDataTask::CompletionHandler completion);
  // A GET of `url`.
  std::shared_ptr<URLSessionDataTask> dataTaskWithURL(URL url, URLSessionDataTask::CompletionHandler completion);

 private:
  const URLSessionConfiguration sessionConfiguration;
  std::shared_ptr<SessionWorker> worker;
};

}  // namespace kit
