/*
 * Plays the web for URL sessions through kit::URLTransport's factory. Each transport it makes
 * shares one Script with the double; the Script's mutex guards every field and its condition
 * variable wakes all waiters. A request enters through start and is recorded, then either finishes
 * at once into the transport's finished list or is parked in held until release or the double's
 * destructor. The session thread collects results through waitForFinished, and transport creation
 * and destruction keep the counts that the wait methods watch.
 */
#include "support/ScriptedTransport.h"

#include <algorithm>

namespace testsupport {

// One session's busy spell: its exchanges end as soon as they start, unless held.
class ScriptedTransport::Transport final : public kit::URLTransport {
 public:
  explicit Transport(std::shared_ptr<Script> web) : web(std::move(web)) {
    std::lock_guard lock(this->web->mutex);
    ++this->web->transportsOpen;
    ++this->web->transportsMade;
  }

  // The session destroys its transport once every completion of its busy spell has run.
  ~Transport() override {
    {
      std::lock_guard lock(web->mutex);
      // Dropping this transport's held exchanges keeps releaseHeld from finishing through a
      // pointer to a destroyed transport.
      std::erase_if(web->held, [this](const Held& held) { return held.transport == this; });
      --web->transportsOpen;
    }
    web->changed.notify_all();
  }

  // The timeout and size arguments are ignored, so a held request waits until it is released,
  // however long that takes.
  void start(Exchange exchange, const kit::URLRequest& request, kit::TimeInterval, std::size_t) override {
    std::lock_guard lock(web->mutex);
    web->requests.push_back(request);
    web->changed.notify_all();
    const std::string& url = request.url.absoluteString();
    if (web->heldURLs.contains(url))
      web->held.push_back(Held{this, exchange, url});
    else
      finish(exchange, web->resultFor(url));
  }

  std::vector<Finished> waitForFinished() override {
    std::unique_lock lock(web->mutex);
    // Returns after at most a second even when nothing has finished, with an empty list; wokenUp
    // is consumed here, so one wakeUp ends one wait.
    web->changed.wait_for(lock, std::chrono::seconds(1), [this] { return !finished.empty() || wokenUp; });
    wokenUp = false;
    return std::move(finished);
  }

  void wakeUp() override {
    {
      std::lock_guard lock(web->mutex);
      wokenUp = true;
    }
    web->changed.notify_all();
  }

  // With the web's lock held.
  void finish(Exchange exchange, kit::URLTransportResult result) { finished.push_back({exchange, std::move(result)}); }

 private:
  std::shared_ptr<Script> web;
  std::vector<Finished> finished;
  bool wokenUp = false;
};

kit::URLTransportResult ScriptedTransport::Script::resultFor(const std::string& url) const {
  const auto found = results.find(url);
  return found == results.end() ? failure(kit::URLErrorCode::cannotConnectToHost) : found->second;
}

// With the lock held; every held request when `url` is null.
void ScriptedTransport::Script::releaseHeld(const std::string* url) {
  // For example, with exchanges to A, A and B held, releasing A finishes both A exchanges and
  // keeps the B one held, with B still in heldURLs.
  std::vector<Held> staying;
  for (auto& request : held) {
    if (url && request.url != *url) {
      staying.push_back(request);
      continue;
    }
    // The result is looked up at release, so a result scripted after hold answers. With a null url
    // every exchange fails as timedOut instead. Nothing is notified here; the callers notify.
    request.transport->finish(request.exchange, url ? resultFor(request.url) : failure(kit::URLErrorCode::timedOut));
  }
  held = std::move(staying);
  if (url)
    heldURLs.erase(*url);
  else
    heldURLs.clear();
}

ScriptedTransport::ScriptedTransport() {
  // The factory keeps its own copy of the shared Script, so the transports keep it alive in
  // whatever order things are destroyed.
  kit::URLTransport::setFactory([web = web] { return std::make_unique<Transport>(web); });
}

ScriptedTransport::~ScriptedTransport() {
  {
    std::unique_lock lock(web->mutex);
    web->releaseHeld(nullptr);
    web->changed.notify_all();
    // The wait's outcome is not checked; the factory is removed either way, after at most ten
    // seconds.
    web->changed.wait_for(lock, std::chrono::seconds(10), [this] { return web->transportsOpen == 0; });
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

void ScriptedTransport::hold(const std::string& url) {
  std::lock_guard lock(web->mutex);
  web->heldURLs.insert(url);
}

void ScriptedTransport::release(const std::string& url) {
  {
    std::lock_guard lock(web->mutex);
    web->releaseHeld(&url);
  }
  web->changed.notify_all();
}

std::vector<kit::URLRequest> ScriptedTransport::requests() const {
  std::lock_guard lock(web->mutex);
  return web->requests;
}

bool ScriptedTransport::waitUntilSent(std::size_t count) const {
  std::unique_lock lock(web->mutex);
  return web->changed.wait_for(lock, std::chrono::seconds(10), [this, count] { return web->requests.size() >= count; });
}

bool ScriptedTransport::waitUntilAnswered(std::size_t count, std::chrono::seconds patience) const {
  std::unique_lock lock(web->mutex);
  // With count 0 this waits only for every open transport to close.
  return web->changed.wait_for(lock, patience,
                               [this, count] { return web->requests.size() >= count && web->transportsOpen == 0; });
}

std::size_t ScriptedTransport::busySpellsBegun() const {
  std::lock_guard lock(web->mutex);
  return web->transportsMade;
}

}  // namespace testsupport
