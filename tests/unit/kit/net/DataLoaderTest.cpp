#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <future>
#include <thread>

#include "kit/net/DataLoader.h"
#include "support/FakeDataLoader.h"
#include "support/LoopbackHTTPServer.h"

namespace {

using Bytes = kit::DataLoader::Bytes;

TEST(DataLoader, OnlyWebURLsReachTheTransport) {
  static const struct {
    const char* url;
    bool fetched;
  } cases[] = {
      {"https://covers.example/a", true},
      {"http://covers.example/a", true},
      {"HTTPS://covers.example/a", true},  // schemes are case-insensitive
      {"file:///etc/passwd", false},
      {"ftp://covers.example/a", false},
      {"data:image/jpeg;base64,AAAA", false},
      {"covers.example/a", false},
      {"/home/user/cover.jpg", false},
      {"", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.url);
    testsupport::FakeDataLoader web;
    web.pages[row.url] = {1, 2, 3};
    std::vector<std::optional<Bytes>> answers;
    kit::DataLoader::loadDataWithContentsOfURL(row.url, [&](std::optional<Bytes> bytes) { answers.push_back(bytes); });
    EXPECT_EQ(!web.requested.empty(), row.fetched);
    EXPECT_EQ(answers.size(), row.fetched ? 0u : 1u) << "a refused URL is answered at once";
    web.finishLoads();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].has_value(), row.fetched);
  }
}

// The real loader refuses what is no web address before any connection is tried.
TEST(DataLoader, RealLoaderRefusesLocalFiles) {
  kit::DataLoader::setTransport(nullptr);
  std::optional<std::optional<Bytes>> answer;
  kit::DataLoader::loadDataWithContentsOfURL("file:///etc/hostname", [&](std::optional<Bytes> bytes) { answer = bytes; });
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->has_value());
}

// A server on the loopback that takes the connection and never answers: the call comes back before
// any answer could have come, so the caller never waits for the server.
TEST(DataLoader, RealLoaderDoesNotWaitForAServerThatNeverAnswers) {
  kit::DataLoader::setTransport(nullptr);
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/cover.jpg";

  // The completion may run after this test, on the loader's thread: it owns what it touches.
  const auto answered = std::make_shared<std::atomic<bool>>(false);
  kit::DataLoader::loadDataWithContentsOfURL(url, [answered](std::optional<Bytes>) { *answered = true; });

  EXPECT_FALSE(*answered);
  ::close(listener);  // the pending connection is reset, so the loader is free again soon
}

using testsupport::LoopbackHTTPServer;

// The real loader fetches through a URL session of its own: an answer that is no success, or that
// runs past the size cap, gives none; a server that never answers holds back no other cover.
TEST(DataLoader, RealLoaderTakesOnlyWholeSuccessfulAnswersAndWaitsForNoOther) {
  kit::DataLoader::setTransport(nullptr);
  LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) {
    using Reply = LoopbackHTTPServer::Reply;
    if (request.target == "/silent") return Reply{Reply::Kind::Silent, ""};
    if (request.target == "/endless") return Reply{Reply::Kind::Endless, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"};
    if (request.target == "/missing") return LoopbackHTTPServer::respond(404, "not here");
    return LoopbackHTTPServer::respond(200, "cover");
  });
  // Answers outlive this test if the loader is slower than the patience below: they own their state.
  auto silentAnswered = std::make_shared<std::atomic<bool>>(false);
  kit::DataLoader::loadDataWithContentsOfURL(server.url("/silent"), [silentAnswered](auto) { *silentAnswered = true; });

  static const struct {
    const char* path;
    std::optional<std::string> bytes;
  } cases[] = {
      {"/cover.jpg", "cover"},
      {"/missing", std::nullopt},  // an HTTP error is no cover
      {"/endless", std::nullopt},  // past the size cap
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.path);
    auto answer = std::make_shared<std::promise<std::optional<Bytes>>>();
    auto future = answer->get_future();
    kit::DataLoader::loadDataWithContentsOfURL(server.url(row.path), [answer](auto bytes) { answer->set_value(bytes); });
    ASSERT_EQ(future.wait_for(std::chrono::seconds(4)), std::future_status::ready) << "held back by the silent server";
    const auto bytes = future.get();
    EXPECT_EQ(bytes ? std::optional(std::string(bytes->begin(), bytes->end())) : std::nullopt, row.bytes);
  }
  EXPECT_FALSE(*silentAnswered);
  // The silent load gives up at the loader's timeout, before the server may go.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!*silentAnswered && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(*silentAnswered);
}

}  // namespace
