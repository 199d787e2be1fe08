#include "support/ScriptedTransport.h"

namespace testsupport {

class ScriptedTransport::Transport final : public kit::URLTransport {
 public:
  explicit Transport(std::shared_ptr<Script> web) : web(std::move(web)) {
    std::lock_guard lock(this->web->mutex);
    ++this->web->exchangesOpen;
  }

  // The session destroys its transport once the request's completion has run.
  ~Transport() override {
    {
      std::lock_guard lock(web->mutex);
      --web->exchangesOpen;
    }
    web->exchangeClosed.notify_all();
  }

  kit::URLTransportResult perform(const kit::URLRequest& request, kit::TimeInterval, std::size_t) override {
    std::lock_guard lock(web->mutex);
    web->requests.push_back(request);
    const auto found = web->results.find(request.url.absoluteString());
    if (found == web->results.end()) return failure(kit::URLErrorCode::cannotConnectToHost);
    return found->second;
  }

  void cancel() override {}

 private:
  std::shared_ptr<Script> web;
};

ScriptedTransport::ScriptedTransport() {
  kit::URLTransport::setFactory([web = web] { return std::make_unique<Transport>(web); });
}

ScriptedTransport::~ScriptedTransport() {
  {
    std::unique_lock lock(web->mutex);
    web->exchangeClosed.wait_for(lock, std::chrono::seconds(10), [this] { return web->exchangesOpen == 0; });
  }
  kit::URLTransport::setFactory(nullptr);
}

void ScriptedTransport::script(const std::string& url, kit::URLTransportResult result) {
  std::lock_guard lock(web->mutex);
  web->results.insert_or_assign(url, std::move(result));
}

kit::URLTransportResult ScriptedTransport::answer(const std::string& url, int status, const std::string& body) {
  return kit::URLTransportResult::answered(std::vector<std::uint8_t>(body.begin(), body.end()),
                                           kit::HTTPURLResponse(*kit::URL::URLWithString(url), status, {}));
}

kit::URLTransportResult ScriptedTransport::failure(kit::URLErrorCode code) {
  return kit::URLTransportResult::failed(kit::URLError{code, "scripted failure"});
}

std::vector<kit::URLRequest> ScriptedTransport::requests() const {
  std::lock_guard lock(web->mutex);
  return web->requests;
}

bool ScriptedTransport::waitUntilAnswered(std::size_t count, std::chrono::seconds patience) const {
  std::unique_lock lock(web->mutex);
  return web->exchangeClosed.wait_for(lock, patience,
                                      [this, count] { return web->requests.size() >= count && web->exchangesOpen == 0; });
}

}  // namespace testsupport
