#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/net/URLRequest.h"
#include "support/AppWorld.h"
#include "support/MemoryKeychain.h"

namespace testsupport {

// The app's world with a streaming service behind its scripted web: a client identifier, the
// service's two hosts at fixed test addresses, and a credential store in memory.
class WebAPIWorld {
 public:
  static constexpr const char* clientIdentifier = "0123456789abcdef0123456789abcdef";
  static constexpr const char* tokenURL = "https://accounts.test/api/token";
  static constexpr const char* playerURL = "https://api.test/v1/me/player";

  WebAPIWorld();
  ~WebAPIWorld();

  // Lets every request in flight finish, with the requests its answer starts in turn, then runs
  // what they queued for the main thread.
  void settle();
  // What the program sent, in order.
  std::vector<kit::URLRequest> requests() const;
  std::vector<kit::URLRequest> requestsTo(const std::string& url) const;
  static std::string bodyOf(const kit::URLRequest& request);

  AppWorld app;
  ScriptedTransport& web = app.web;
  std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
};

}  // namespace testsupport
