#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kit/net/URLTransport.h"

namespace testsupport {

// The web as every URL session sees it, for the double's life: a URL answers what the test
// scripted for it, at once (or, when held, only once released); any other URL fails as an
// unreachable host. Records each request. Safe from the sessions' threads. Its destructor fails
// what is still held and waits until the completions of the requests it answered have run, so that
// no answer spills into the next test.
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

  // Requests to `url` hang like a server that never answers, until `release`.
  void hold(const std::string& url);
  // Answers the held requests to `url` with what is scripted for it, and holds no more.
  void release(const std::string& url);

  std::vector<kit::URLRequest> requests() const;
  // Waits until `count` requests have been made; false after a few seconds without that.
  bool waitUntilSent(std::size_t count) const;
  // Waits until `count` requests have been made and the session's completion of each has
  // returned, so that what those completions queue on the main queue is queued; false after
  // `patience` without that.
  bool waitUntilAnswered(std::size_t count, std::chrono::seconds patience = std::chrono::seconds(10)) const;
  // How many busy spells the sessions have begun on this web. A request sent while its session is
  // idle begins one before `resume` returns.
  std::size_t busySpellsBegun() const;

 private:
  class Transport;
  struct Held {
    Transport* transport;
    kit::URLTransport::Exchange exchange;
    std::string url;
  };
  struct Script {
    mutable std::mutex mutex;
    std::map<std::string, kit::URLTransportResult> results;
    std::set<std::string> heldURLs;
    std::vector<Held> held;
    std::vector<kit::URLRequest> requests;
    int transportsOpen = 0;  // a session holds one while it has a request of this web
    std::size_t transportsMade = 0;
    std::condition_variable changed;

    kit::URLTransportResult resultFor(const std::string& url) const;
    void releaseHeld(const std::string* url);
  };

  std::shared_ptr<Script> web = std::make_shared<Script>();
};

}  // namespace testsupport
