/*
 * Tests kit::URLSession against LoopbackHTTPServer instances on the local machine. The send helper
 * resumes one data task and waits on a promise for its completion. It returns the data, response
 * and error the completion received, and whether the completion ran on the main thread, or fails
 * the test after twenty seconds. The tests cover statuses and headers, request framing, redirects,
 * timeouts, body size caps, scheme checks, refused connections, how completions are ordered, the
 * rules for requests marked carriesSecret, and how sessions and tasks outlive or cancel their
 * transfers. kit::URL parsing is checked at the end.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/net/URLSession.h"
#include "support/LoopbackHTTPServer.h"

namespace {

using testsupport::LoopbackHTTPServer;
using Reply = LoopbackHTTPServer::Reply;

// Holds what one completion delivered. onMainThread records kit::isMainThread() at the moment the
// completion ran, so a test can assert that completions run off the main thread.
struct Answer {
  std::optional<std::vector<std::uint8_t>> data;
  std::optional<kit::HTTPURLResponse> response;
  std::optional<kit::URLError> error;
  bool onMainThread = true;

  // A missing body reads as empty, so tests can compare bodies without first checking data.
  std::string body() const { return data ? std::string(data->begin(), data->end()) : std::string(); }
};

// Sends `request` on `session` and waits (real time, bounded) for its completion.
Answer send(kit::URLSession& session, kit::URLRequest request) {
  // The promise is shared with the completion, so it stays alive even if send has already given up
  // waiting and returned.
  auto promise = std::make_shared<std::promise<Answer>>();
  auto answer = promise->get_future();
  session
      .dataTaskWithRequest(std::move(request),
                           [promise](auto data, auto response, auto error) {
                             promise->set_value(Answer{std::move(data), std::move(response), std::move(error),
                                                       kit::isMainThread()});
                           })
      ->resume();
  // A bounded wait turns a completion that never comes into a test failure instead of a hang; send
  // then returns an empty Answer.
  if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "no completion";
    return {};
  }
  return answer.get();
}

// Dereferences the parse result without a check, so callers pass only texts that parse.
kit::URLRequest requestFor(const std::string& url) { return kit::URLRequest(*kit::URL::URLWithString(url)); }

TEST(URLSession, AnswersCarryStatusHeadersAndBodyForEveryStatus) {
  static const struct {
    int status;
    const char* body;
  } cases[] = {
      {200, "<app/>"},
      {204, ""},  // no body at all
      {299, "edge of success"},
      {404, "not here"},  // an error status is an answer, not a transport error
      {500, "broken"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.status);
    LoopbackHTTPServer server([&](const auto&) {
      return LoopbackHTTPServer::respond(row.status, row.body, {{"X-Beacon", "one"}, {"x-beacon", "two"}});
    });
    kit::URLSession session;
    const Answer answer = send(session, requestFor(server.url("/beacon.xml")));
    // gtest evaluates the streamed description only when the assertion fails, which is exactly
    // when error is set.
    ASSERT_FALSE(answer.error) << answer.error->localizedDescription;
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(answer.response->statusCode(), row.status);
    EXPECT_EQ(answer.body(), row.body);
    // The server sent X-Beacon and x-beacon. Lookup ignores case and joins the two values in the
    // order sent, giving "one, two".
    EXPECT_EQ(answer.response->valueForHTTPHeaderField("X-BEACON"), "one, two");
    // Completions are delivered off the main thread.
    EXPECT_FALSE(answer.onMainThread);
  }
}

// Every method but GET and HEAD says how long its body is, an empty one included.
TEST(URLSession, BodilessRequestsSayTheirLengthExceptGetAndHead) {
  static const struct {
    const char* method;
    std::optional<std::string> contentLength;
  } cases[] = {
      {"GET", std::nullopt}, {"HEAD", std::nullopt}, {"PUT", "0"}, {"DELETE", "0"}, {"POST", "0"},
  };
  LoopbackHTTPServer server([](const auto&) { return LoopbackHTTPServer::respond(200, ""); });
  kit::URLSession session;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.method);
    auto request = requestFor(server.url("/v1/me/tracks?ids=1"));
    request.httpMethod = row.method;
    ASSERT_TRUE(send(session, request).response);
    // requests() lists requests in arrival order, and send waits for each completion, so back() is
    // the request just sent.
    const auto received = server.requests().back();
    EXPECT_EQ(received.method, row.method);
    // The server's request record holds header names in lower case, so the lookup uses
    // content-length even though senders may write Content-Length.
    const auto length = received.headers.find("content-length");
    EXPECT_EQ(length == received.headers.end() ? std::nullopt : std::optional(length->second), row.contentLength);
    // A request is framed by Content-Length or by nothing, never by chunked transfer encoding.
    EXPECT_FALSE(received.headers.contains("transfer-encoding"));
  }
}

TEST(URLSession, SendsMethodHeadersAndBody) {
  LoopbackHTTPServer server([](const auto&) { return LoopbackHTTPServer::respond(200, "{}"); });
  kit::URLSession session;
  auto request = requestFor(server.url("/api/token?grant=code"));
  request.httpMethod = "POST";
  request.allHTTPHeaderFields = {{"Content-Type", "application/x-www-form-urlencoded"}};
  const std::string form = "code=abc&state=1";
  request.httpBody.assign(form.begin(), form.end());
  ASSERT_TRUE(send(session, request).response);

  const auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  // The target keeps the query string exactly as it appears in the URL.
  EXPECT_EQ(received[0].target, "/api/token?grant=code");
  EXPECT_EQ(received[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(received[0].body, form);
}

TEST(URLSession, FollowsRedirectsAndNamesTheAnsweringURL) {
  std::string finalURL;
  LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
    // A relative Location is resolved against the request's URL, so /old leads to /new on the same
    // server.
    if (request.target == "/old") return LoopbackHTTPServer::respond(302, "", {{"Location", "/new"}});
    return LoopbackHTTPServer::respond(200, "moved here");
  });
  kit::URLSession session;
  const Answer answer = send(session, requestFor(server.url("/old")));
  ASSERT_TRUE(answer.response);
  EXPECT_EQ(answer.response->statusCode(), 200);
  EXPECT_EQ(answer.body(), "moved here");
  // response->url() names the URL that gave the final answer, not the one first requested.
  EXPECT_EQ(answer.response->url().absoluteString(), server.url("/new"));
}

TEST(URLSession, ASilentServerTimesOut) {
  LoopbackHTTPServer server([](const auto&) { return Reply{Reply::Kind::Silent, ""}; });
  kit::URLSession session;
  auto request = requestFor(server.url("/"));
  // timeoutInterval is in seconds. A value of 0.3 keeps the test short against a server that reads
  // the request but never replies.
  request.timeoutInterval = 0.3;
  const Answer answer = send(session, request);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, kit::URLErrorCode::timedOut);
  EXPECT_FALSE(answer.response);
}

TEST(URLSession, TheRequestTimeoutDefaultsToTheSessions) {
  // The default is 60 seconds. Setting 0.3 on the configuration, with nothing set on the request,
  // shows that the session's value applies.
  EXPECT_EQ(kit::URLSessionConfiguration::defaultSessionConfiguration().timeoutIntervalForRequest, 60);
  LoopbackHTTPServer server([](const auto&) { return Reply{Reply::Kind::Silent, ""}; });
  auto configuration = kit::URLSessionConfiguration::defaultSessionConfiguration();
  configuration.timeoutIntervalForRequest = 0.3;
  kit::URLSession session(configuration);
  const Answer answer = send(session, requestFor(server.url("/")));
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, kit::URLErrorCode::timedOut);
}

TEST(URLSession, AnEndlessBodyEndsAtTheSizeCap) {
  LoopbackHTTPServer server(
      [](const auto&) { return Reply{Reply::Kind::Endless, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"}; });
  auto configuration = kit::URLSessionConfiguration::defaultSessionConfiguration();
  // An Endless reply keeps sending after its headers and declares no length, so only the 1 MiB cap
  // can end the read. Reaching the cap gives an error and no partial data.
  configuration.maximumResponseBodySize = 1024 * 1024;
  kit::URLSession session(configuration);
  const Answer answer = send(session, requestFor(server.url("/")));
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, kit::URLErrorCode::dataLengthExceedsMaximum);
  EXPECT_FALSE(answer.data);
}

TEST(URLSession, ADeclaredBodyOverTheCapIsRefused) {
  // Here the length is known in advance: 4096 bytes against a cap of 1024 are refused with the
  // same error code as an endless body.
  LoopbackHTTPServer server([](const auto&) { return LoopbackHTTPServer::respond(200, std::string(4096, 'x')); });
  auto configuration = kit::URLSessionConfiguration::defaultSessionConfiguration();
  configuration.maximumResponseBodySize = 1024;
  kit::URLSession session(configuration);
  const Answer answer = send(session, requestFor(server.url("/")));
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, kit::URLErrorCode::dataLengthExceedsMaximum);
}

TEST(URLSession, OnlyWebURLsAreSent) {
  kit::URLSession session;
  // These texts parse as URLs, so the refusal comes from the session's scheme check and reaches
  // the completion as unsupportedURL.
  for (const char* text : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "smb://127.0.0.1/share"}) {
    SCOPED_TRACE(text);
    const auto url = kit::URL::URLWithString(text);
    ASSERT_TRUE(url);
    const Answer answer = send(session, kit::URLRequest(*url));
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, kit::URLErrorCode::unsupportedURL);
  }
}

// The port is held, bound but not listening, for the whole test: a port merely closed again could
// be taken by a server of another test running at the same time.
TEST(URLSession, AClosedPortCannotBeReached) {
  // Binding to port 0 makes the kernel pick a free port, which getsockname then reads. Because
  // listen is never called, connections to that port are refused.
  const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

  kit::URLSession session;
  const Answer answer = send(session, requestFor(url));
  ::close(holder);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, kit::URLErrorCode::cannotConnectToHost);
}

// Requests are in flight together: a server that holds its answer holds back no other request,
// completions come in the order the answers do, and they never overlap.
TEST(URLSession, CompletionsRunOneAtATimeInTheOrderAnswered) {
  // The handler for /held blocks on this future, so that one request stays unanswered until the
  // test releases it.
  std::promise<void> releaseHeld;
  const std::shared_future<void> held = releaseHeld.get_future().share();
  LoopbackHTTPServer server([held](const LoopbackHTTPServer::Request& request) {
    if (request.target == "/held") held.wait();
    return LoopbackHTTPServer::respond(200, request.target);
  });
  kit::URLSession session;
  constexpr int quick = 8;
  // running counts completions that are executing now. A fetch_add that finds a nonzero value
  // means two completions overlapped.
  std::atomic<int> running = 0;
  std::atomic<bool> overlapped = false;
  std::mutex orderMutex;
  std::vector<std::string> order;
  std::promise<void> quickDone;
  std::promise<void> allDone;
  // Each handler echoes the request target as its body, so order collects targets in the order
  // their completions ran.
  auto complete = [&](auto data, auto, auto) {
    if (running.fetch_add(1) != 0) overlapped = true;
    {
      std::lock_guard lock(orderMutex);
      order.emplace_back(data->begin(), data->end());
      // The eighth completion releases the wait for the quick requests, and the ninth releases the
      // wait for all of them.
      if (order.size() == quick) quickDone.set_value();
      if (order.size() == quick + 1) allDone.set_value();
    }
    running.fetch_sub(1);
  };
  // The held request is resumed first. If requests were served one at a time, the quick ones would
  // queue behind it and quickDone would time out.
  session.dataTaskWithURL(*kit::URL::URLWithString(server.url("/held")), complete)->resume();
  for (int i = 0; i < quick; ++i)
    session.dataTaskWithURL(*kit::URL::URLWithString(server.url("/" + std::to_string(i))), complete)->resume();

  // The result is saved before the handler is released, so even a failing assert below cannot
  // leave the server thread blocked.
  const bool quickAnswered = quickDone.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  releaseHeld.set_value();
  ASSERT_TRUE(quickAnswered) << "the held request held back the others";
  ASSERT_EQ(allDone.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_FALSE(overlapped);
  // /held was sent first but answered last, so its completion must come last.
  EXPECT_EQ(order.back(), "/held");
}

// A request that carries a secret goes over plain http only to the loopback address, and it
// follows no redirect that leaves its origin; other requests are not held to that.
TEST(URLSession, SecretsStayWithTheirOrigin) {
  // elsewhere listens on a different port, so a redirect to it changes origin even though the host
  // is the same.
  LoopbackHTTPServer elsewhere([](const auto&) { return LoopbackHTTPServer::respond(200, "elsewhere"); });
  LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request& request) {
    // 307 and 308 require the method and body to be kept, so following /away would resend the form
    // with its token to the other server.
    if (request.target == "/away") return LoopbackHTTPServer::respond(307, "", {{"Location", elsewhere.url("/taken")}});
    if (request.target == "/near") return LoopbackHTTPServer::respond(308, "", {{"Location", "/here"}});
    return LoopbackHTTPServer::respond(200, "here");
  });
  static const struct {
    const char* name;
    const char* path;
    bool carriesSecret;
    std::optional<kit::URLErrorCode> error;
    const char* body;
  } cases[] = {
      {"a secret is not taken to another port", "/away", true, kit::URLErrorCode::redirectToAnotherOrigin, ""},
      {"a redirect within the origin is followed", "/near", true, std::nullopt, "here"},
      {"a request without a secret goes anywhere", "/away", false, std::nullopt, "elsewhere"},
  };
  kit::URLSession session;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    auto request = requestFor(server.url(row.path));
    request.httpMethod = "POST";
    const std::string form = "refresh_token=R1";
    request.httpBody.assign(form.begin(), form.end());
    request.carriesSecret = row.carriesSecret;
    const Answer answer = send(session, request);
    EXPECT_EQ(answer.error ? std::optional(answer.error->code) : std::nullopt, row.error);
    EXPECT_EQ(answer.body(), row.body);
    // A refused redirect hands over neither an error together with a response nor the redirecting
    // server's reply.
    EXPECT_FALSE(answer.error && answer.response) << "a refused redirect gives no answer to read";
  }
  // Only the third row reaches elsewhere, because the first is refused before anything is sent
  // there.
  ASSERT_EQ(elsewhere.requests().size(), 1u) << "only the request without a secret got there";

  // Plain http elsewhere than the loopback is refused before any connection is tried.
  auto request = requestFor("http://192.0.2.1/api/token");
  // The 30-second timeout is longer than send's 20-second wait, so a connection attempt that hung
  // would fail the test. The error code shows the request was refused on its scheme and host
  // before any connection.
  request.carriesSecret = true;
  request.timeoutInterval = 30;
  const Answer answer = send(session, request);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, kit::URLErrorCode::secureConnectionRequired);
}

// A refused redirect leaves one line that names where it would have gone by origin alone: the
// target's path and query, the request's headers and its body may all carry the secret.
TEST(URLSession, ARefusedRedirectIsLoggedByItsOriginAlone) {
  LoopbackHTTPServer elsewhere([](const auto&) { return LoopbackHTTPServer::respond(200, "elsewhere"); });
  LoopbackHTTPServer server([&](const auto&) {
    return LoopbackHTTPServer::respond(302, "", {{"Location", elsewhere.url("/callback?code=SECRET-CODE")}});
  });
  kit::URLSession session;
  // Puts the secret in the query, the body and an Authorization header, then captures stderr
  // around the send so the log can be searched for each of them.
  const auto sendWithSecret = [&](bool carriesSecret) {
    auto request = requestFor(server.url("/token?state=SECRET-STATE"));
    request.httpMethod = "POST";
    const std::string form = "refresh_token=SECRET-TOKEN";
    request.httpBody.assign(form.begin(), form.end());
    request.allHTTPHeaderFields.emplace_back("Authorization", "Bearer SECRET-BEARER");
    request.carriesSecret = carriesSecret;
    testing::internal::CaptureStderr();
    const Answer answer = send(session, request);
    return std::pair(answer, testing::internal::GetCapturedStderr());
  };

  const auto [refused, refusedLog] = sendWithSecret(true);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, kit::URLErrorCode::redirectToAnotherOrigin);
  std::vector<std::string> lines;
  std::istringstream stream(refusedLog);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << refusedLog;
  // elsewhere.url("") gives the origin with no path, and the space after it shows that no path
  // follows in the log line.
  EXPECT_NE(lines[0].find("refused a redirect to " + elsewhere.url("") + " "), std::string::npos) << lines[0];
  // No secret value and neither path may appear anywhere in the line.
  for (const char* hidden : {"SECRET", "/callback", "/token"}) EXPECT_EQ(lines[0].find(hidden), std::string::npos) << hidden;

  const auto [followed, followedLog] = sendWithSecret(false);
  EXPECT_EQ(followed.body(), "elsewhere");
  // The same request without carriesSecret follows the redirect and writes nothing to stderr.
  EXPECT_EQ(followedLog, "") << "a redirect that is followed is nothing to tell";
}

// Destroying a session cancels the transfer in flight at once; its completion never runs.
TEST(URLSession, DestroyingASessionCancelsItsTransfers) {
  LoopbackHTTPServer server([](const auto&) { return Reply{Reply::Kind::Silent, ""}; });
  std::atomic<bool> completed = false;
  // The 30-second bound is below the default 60-second request timeout, so destroying the session
  // must cancel its transfers rather than wait them out.
  const auto started = std::chrono::steady_clock::now();
  {
    kit::URLSession session;
    for (int i = 0; i < 3; ++i)
      session.dataTaskWithURL(*kit::URL::URLWithString(server.url("/")), [&](auto, auto, auto) { completed = true; })
          ->resume();
    // The first request is in flight once the server has read it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.requests().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_FALSE(server.requests().empty());
  }
  // None of the three completions may run, whether during the session's destruction or after it.
  EXPECT_FALSE(completed);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

// A task made by a session that is gone does nothing when resumed.
TEST(URLSession, ATaskOutlivingItsSessionSendsNothing) {
  LoopbackHTTPServer server([](const auto&) { return LoopbackHTTPServer::respond(200, ""); });
  // The shared_ptr keeps the task alive after its session's scope ends.
  std::shared_ptr<kit::URLSessionDataTask> task;
  {
    kit::URLSession session;
    task = session.dataTaskWithURL(*kit::URL::URLWithString(server.url("/")), [](auto, auto, auto) {});
  }
  task->resume();
  EXPECT_TRUE(server.requests().empty());
}

// A completion may drop the last owner of its own session.
TEST(URLSession, ACompletionMayDestroyItsOwnSession) {
  LoopbackHTTPServer server([](const auto&) { return LoopbackHTTPServer::respond(200, "ok"); });
  // After session.reset() below, the copy captured in the completion is the only owner, so
  // owner.reset() destroys the session while its own completion is running.
  auto session = std::make_shared<kit::URLSession>();
  std::promise<void> done;
  auto task = session->dataTaskWithURL(*kit::URL::URLWithString(server.url("/")),
                                       [&, owner = session](auto, auto, auto) mutable {
                                         owner.reset();
                                         done.set_value();
                                       });
  session.reset();
  task->resume();
  // Reaching done within 20 seconds shows the completion went on to finish after it destroyed its
  // own session.
  EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

// Only texts that parse whole are URLs. absoluteString returns the text unchanged, while scheme
// and host come back in lower case, as the second row shows.
TEST(URL, OnlyWellFormedAbsoluteTextsAreURLs) {
  static const struct {
    const char* text;
    bool isURL;
    const char* scheme;
    const char* host;
  } cases[] = {
      {"https://www.example.org/zentrel/dist/Zentrel_2.0.1.zip", true, "https", "www.example.org"},
      {"HTTP://LocalHost:8080/x", true, "http", "localhost"},
      {"https://www.example.org/zentrel/dist/Zentrel_2.0 beta.zip", false, "", ""},  // a space
      {"www.example.org/zentrel", false, "", ""},  // no scheme
      {"", false, "", ""},
      {"https://", false, "", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    const auto url = kit::URL::URLWithString(row.text);
    ASSERT_EQ(url.has_value(), row.isURL);
    if (!url) continue;
    EXPECT_EQ(url->absoluteString(), row.text);
    EXPECT_EQ(url->scheme(), row.scheme);
    EXPECT_EQ(url->host(), row.host);
  }
}

}  // namespace
