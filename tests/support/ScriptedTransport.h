#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/net/URLTransport.h"

namespace testsupport {

// The web as every URL session sees it, for the double's life: a URL answers what the test
// scripted for it, at once; any other URL fails as an unreachable host. Records each request.
// Safe from the sessions' threads. Its destructor waits until the completions of the requests it
// answered have run, so that no answer spills into the next test.
class ScriptedTransport {
 public:
  ScriptedTransport();
  ~ScriptedTransport();
  ScriptedTransport(const ScriptedTransport&) = delete;
  ScriptedTransport& operator=(const ScriptedTransport&) = delete;

  void script(const std::string& url, kit::URLTransportResult result);
  // An HTTP answer with `status` and `body`, given by `url`.
  static kit::URLTransportResult answer(const std::string& url, int status, const std::string& body);
  static kit::URLTransportResult failure(kit::URLErrorCode code);

  std::vector<kit::URLRequest> requests() const;
  // Waits until `count` requests have been made and the session's completion of each has
  // returned, so that what those completions queue on the main queue is queued; false after
  // `patience` without that.
  bool waitUntilAnswered(std::size_t count, std::chrono::seconds patience = std::chrono::seconds(10)) const;

 private:
  struct Script {
    mutable std::mutex mutex;
    std::map<std::string, kit::URLTransportResult> results;
    std::vector<kit::URLRequest> requests;
    int exchangesOpen = 0;
    std::condition_variable exchangeClosed;
  };
  class Transport;

  std::shared_ptr<Script> web = std::make_shared<Script>();
};

}  // namespace testsupport
