#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 at a port the system picks, for tests of the real URL
// session. Each connection is served on a thread of its own, so that a request that is never
// answered holds back no other; one request per connection. Stopped and joined by its destructor,
// whatever it is doing (a route that blocks must have returned by then).
class LoopbackHTTPServer {
 public:
  struct Request {
    std::string method;
    std::string target;  // path and query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };

  struct Reply {
    enum class Kind {
      Respond,  // send `raw` and close
      Silent,   // read the request, then never answer
      Endless,  // send `raw` (a head), then body bytes until the client hangs up
    };
    Kind kind = Kind::Respond;
    std::string raw;
  };

  // A complete answer with a Content-Length.
  static Reply respond(int status, const std::string& body,
                       const std::vector<std::pair<std::string, std::string>>& headers = {});

  explicit LoopbackHTTPServer(std::function<Reply(const Request&)> route);
  ~LoopbackHTTPServer();
  LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
  LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(const std::string& path) const;
  std::vector<Request> requests() const;

 private:
  void serve();
  void handle(int connection);

  std::function<Reply(const Request&)> route;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping = false;
  mutable std::mutex mutex;
  std::condition_variable stopped;
  std::vector<Request> received;
  std::vector<std::thread> connections;  // guarded by `mutex`
  std::thread thread;
};

}  // namespace testsupport
