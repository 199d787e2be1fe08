#include "support/WebAPIWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "kit/foundation/DispatchQueue.h"
#include "kit/net/URLSession.h"
#include "kit/security/Keychain.h"

namespace testsupport {
namespace {

// A request of the test's own that marks the end of the session's queue.
constexpr const char* settledURL = "https://settled.test/";

}  // namespace

WebAPIWorld::WebAPIWorld() {
  setenv("ZENTREL_CLIENT_ID", clientIdentifier, 1);
  setenv("ZENTREL_ACCOUNTS_BASE_URL", "https://accounts.test", 1);
  setenv("ZENTREL_WEB_API_BASE_URL", "https://api.test", 1);
  kit::Keychain::setStandard(keychain);
}

WebAPIWorld::~WebAPIWorld() {
  settle();
  kit::Keychain::setStandard(nullptr);
  unsetenv("ZENTREL_CLIENT_ID");
  unsetenv("ZENTREL_ACCOUNTS_BASE_URL");
  unsetenv("ZENTREL_WEB_API_BASE_URL");
}

void WebAPIWorld::settle() {
  // The shared session is serial: once the marker's answer comes, everything sent before it has
  // been handled, and the main-queue work it queued comes before the marker's. An answer may send a request of its own (a refresh); then go round again.
  for (std::size_t sent = web.requests().size();;) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    kit::URLSession::sharedSession()
        .dataTaskWithURL(*kit::URL::URLWithString(settledURL),
                         [done](auto, auto, auto) { kit::DispatchQueue::main().async([done] { *done = true; }); })
        ->resume();
    EXPECT_TRUE(app.time.runUntil([&done] { return done->load(); }));
    const auto now = web.requests().size();
    if (now == sent + 1) break;
    sent = now;
  }
  app.time.runPending();
}

std::vector<kit::URLRequest> WebAPIWorld::requests() const {
  std::vector<kit::URLRequest> sent;
  for (auto& request : web.requests())
    if (request.url.absoluteString() != settledURL) sent.push_back(request);
  return sent;
}

std::vector<kit::URLRequest> WebAPIWorld::requestsTo(const std::string& url) const {
  std::vector<kit::URLRequest> sent;
  for (auto& request : requests())
    if (request.url.absoluteString() == url) sent.push_back(request);
  return sent;
}

std::string WebAPIWorld::bodyOf(const kit::URLRequest& request) {
  return {request.httpBody.begin(), request.httpBody.end()};
}

}  // namespace testsupport
