#include "support/WebAPIWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/security/Keychain.h"

namespace testsupport {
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

void WebAPIWorld::settle() { settle(web, app.time); }

void WebAPIWorld::settle(const ScriptedTransport& web, VirtualTime& time) {
  // Once no session holds a request, every completion has run and what it queued for the main
  // thread is queued. That work may send requests of its own (a refresh), so go round again. The
  // sessions being idle afterwards proves nothing: a request sent during the round may be answered,
  // and its completion queue work, between the round's last look at the queue and the check. A
  // round that began no busy spell, though, left no answer on its way.
  for (;;) {
    EXPECT_TRUE(web.waitUntilAnswered(0));
    const std::size_t spells = web.busySpellsBegun();
    time.runPending();
    if (web.busySpellsBegun() == spells) return;
  }
}

std::vector<kit::URLRequest> WebAPIWorld::requests() const {
  return web.requests();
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
