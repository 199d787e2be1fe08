/*
 * Runs the app's Web API calls against two loopback HTTP servers reached through libcurl and
 * checks what actually arrives on the wire. ServiceOnTheWire points the accounts and Web API base
 * URLs at those servers through environment variables and installs a transport factory whose
 * transports count themselves, so a test can wait until every session has ended before reading
 * what the servers received. Each row builds its WebAPIWorld before the service, so the service is
 * destroyed first and waits for idle before the world restores its own factory. One test checks
 * method, target, headers and body per call; the other answers secret-carrying requests with a
 * redirect to a third server.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/Global/Global.h"
#include "app/Global/SpotifyAuthorization.h"
#include "kit/net/CurlTransport.h"
#include "support/LoopbackHTTPServer.h"
#include "support/WebAPIWorld.h"

namespace {

using testsupport::LoopbackHTTPServer;
using testsupport::WebAPIWorld;

// The streaming service's two hosts as servers on the loopback, reached through libcurl. Knows when
// every session has ended its exchanges and run their completions.
class ServiceOnTheWire {
 public:
  ServiceOnTheWire(std::function<LoopbackHTTPServer::Reply(const LoopbackHTTPServer::Request&)> accountsRoute,
                   std::function<LoopbackHTTPServer::Reply(const LoopbackHTTPServer::Request&)> apiRoute)
      : accounts(std::move(accountsRoute)), api(std::move(apiRoute)) {
    // The endpoint functions read these variables, and each row's service sets them afresh, so a
    // row never reaches an earlier row's servers.
    setenv("ZENTREL_ACCOUNTS_BASE_URL", accounts.url("").c_str(), 1);
    setenv("ZENTREL_WEB_API_BASE_URL", api.url("").c_str(), 1);
    // The capture copies the shared pointer, so every transport the app creates shares one counter
    // and adds itself to it on construction.
    kit::URLTransport::setFactory([open = open] { return std::make_unique<CountedTransport>(open); });
  }

  // The world's scripted web puts its own factory back when it goes.
  ~ServiceOnTheWire() { EXPECT_TRUE(waitUntilIdle()); }

  // Returns true at once when no transport is alive, and false after 30 s if one still is; the
  // predicate is rechecked after every wake, so spurious wakes do not end the wait early.
  bool waitUntilIdle() {
    std::unique_lock lock(open->mutex);
    return open->changed.wait_for(lock, std::chrono::seconds(30), [this] { return open->count == 0; });
  }

  LoopbackHTTPServer accounts;
  LoopbackHTTPServer api;

 private:
  // Number of live transports, guarded by the mutex; the condition variable is signalled on each
  // decrement.
  struct Open {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
  };
  // A session holds its transport until its last completion has run.
  class CountedTransport final : public kit::URLTransport {
   public:
    explicit CountedTransport(std::shared_ptr<Open> open) : open(std::move(open)) {
      std::lock_guard lock(this->open->mutex);
      ++this->open->count;
    }
    // The count drops inside its own scope and the notify comes after, so a woken waiter can take
    // the mutex at once.
    ~CountedTransport() override {
      {
        std::lock_guard lock(open->mutex);
        --open->count;
      }
      open->changed.notify_all();
    }
    void start(Exchange exchange, const kit::URLRequest& request, kit::TimeInterval timeout,
               std::size_t maximumBodySize) override {
      wire.start(exchange, request, timeout, maximumBodySize);
    }
    std::vector<Finished> waitForFinished() override { return wire.waitForFinished(); }
    void wakeUp() override { wire.wakeUp(); }

   private:
    std::shared_ptr<Open> open;
    kit::CurlTransport wire;
  };

  // Each transport keeps its own reference, so a transport that ends after the service still
  // decrements a live counter.
  std::shared_ptr<Open> open = std::make_shared<Open>();
};

enum class Call { connectionCheck, currentlyPlaying, trackSaved, toggleSaved };

// Each call gets an empty completion, because only the requests on the wire are checked.
void call(Call which) {
  switch (which) {
    case Call::connectionCheck: return zentrel::checkWebAPIConnection([] {});
    case Call::currentlyPlaying: return zentrel::fetchCurrentlyPlaying([] {});
    case Call::trackSaved: return zentrel::checkTrackSaved([] {});
    case Call::toggleSaved: return zentrel::toggleTrackSaved([] {});
  }
}

TEST(WebAPIOnTheWire, RequestsGoOutWithoutABodyAndPutAndDeleteSayItsLengthIsZero) {
  static const struct {
    const char* name;
    Call call;
    bool saved;
    const char* method;
    const char* target;
    std::optional<std::string> contentLength;
  } cases[] = {
      {"connection check", Call::connectionCheck, false, "GET", "/v1/me/player", std::nullopt},
      {"currently playing", Call::currentlyPlaying, false, "GET", "/v1/me/player", std::nullopt},
      {"saved check", Call::trackSaved, false, "GET", "/v1/me/tracks/contains?ids=T1", std::nullopt},
      {"save", Call::toggleSaved, false, "PUT", "/v1/me/tracks?ids=T1", "0"},
      {"remove", Call::toggleSaved, true, "DELETE", "/v1/me/tracks?ids=T1", "0"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    // The accounts server fails everything, so any refresh attempt would show up in its request
    // list, which the last expectation below checks.
    ServiceOnTheWire service([](const auto&) { return LoopbackHTTPServer::respond(500, ""); },
                             [](const auto&) { return LoopbackHTTPServer::respond(200, "[ true ]"); });
    zentrel::accessToken.store("A1");
    zentrel::currentTrackID.store("T1");
    // Decides the toggle's direction: the rows expect PUT when the track is not saved and DELETE
    // when it is.
    zentrel::trackSavedInLibrary = row.saved;
    call(row.call);
    // Paced asks go out on the main queue's next turn.
    world.app.time.runPending();
    // Requests are read only after every session has ended, so a late exchange cannot be missed.
    ASSERT_TRUE(service.waitUntilIdle());
    const auto received = service.api.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, row.method);
    EXPECT_EQ(received[0].target, row.target);
    const auto length = received[0].headers.find("content-length");
    // A missing header compares as nullopt: the GET rows expect none, PUT and DELETE expect "0".
    EXPECT_EQ(length == received[0].headers.end() ? std::nullopt : std::optional(length->second), row.contentLength);
    EXPECT_FALSE(received[0].headers.contains("transfer-encoding"));
    EXPECT_EQ(received[0].body, "");
    EXPECT_EQ(received[0].headers.at("authorization"), "Bearer A1");
    EXPECT_TRUE(service.accounts.requests().empty()) << "the answer was taken as a refused token";
  }
}

// A host that answers a request carrying a secret with a redirect elsewhere gets nothing: the secret
// never reaches the other host, and nothing that host would answer is held or stored.
TEST(WebAPIOnTheWire, SecretsAreNeverTakenToAnotherOrigin) {
  // Refresh and code exchange hit the accounts host, the connection check the Web API host; 307
  // and 308 keep the method and body, 302 is tried for the Web API call.
  enum class Request { refresh, codeExchange, connectionCheck };
  static const struct {
    const char* name;
    Request request;
    int status;
  } cases[] = {
      {"refresh, 307", Request::refresh, 307},
      {"refresh, 308", Request::refresh, 308},
      {"code exchange, 307", Request::codeExchange, 307},
      {"code exchange, 308", Request::codeExchange, 308},
      {"Web API call, 307", Request::connectionCheck, 307},
      {"Web API call, 302", Request::connectionCheck, 302},
  };
  // Tokens the other host would hand out; had they been taken, the token checks below would read
  // them instead of A1 and R1.
  const std::string tokens = R"({"access_token":"EVIL-A","refresh_token":"EVIL-R"})";
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    LoopbackHTTPServer elsewhere([&](const auto&) { return LoopbackHTTPServer::respond(200, tokens); });
    const auto redirect = [&](const LoopbackHTTPServer::Request& request) {
      // The Location keeps the request's target but points at the other server.
      return LoopbackHTTPServer::respond(row.status, "", {{"Location", elsewhere.url(request.target)}});
    };
    ServiceOnTheWire service(redirect, redirect);
    zentrel::accessToken.store("A1");
    zentrel::refreshToken.store("R1");
    // Starts connected so that the redirect's effect shows as the flag turning false.
    zentrel::webAPIConnected = true;
    switch (row.request) {
      case Request::refresh: zentrel::refreshAccessToken(); break;
      case Request::codeExchange: zentrel::requestAccessToken("CODE", "VERIFIER"); break;
      case Request::connectionCheck: zentrel::checkWebAPIConnection([] {}); break;
    }
    world.app.time.runPending();
    ASSERT_TRUE(service.waitUntilIdle());
    // A second turn lets work queued when the exchange finished run before the state below is
    // read.
    world.app.time.runPending();
    // Exactly one request reached either service host: the redirect was not followed, and no
    // refresh or retry went out after it.
    EXPECT_EQ(service.accounts.requests().size() + service.api.requests().size(), 1u);
    EXPECT_TRUE(elsewhere.requests().empty()) << "a secret reached the other host";
    EXPECT_EQ(zentrel::accessToken.load(), "A1");
    EXPECT_EQ(zentrel::refreshToken.load(), "R1");
    EXPECT_TRUE(world.keychain->contents().empty());
    if (row.request == Request::connectionCheck) {
      EXPECT_FALSE(zentrel::webAPIConnected) << "the redirect counts as a failed request";
      EXPECT_TRUE(zentrel::webAPINetworkError);
    }
  }
}

}  // namespace
