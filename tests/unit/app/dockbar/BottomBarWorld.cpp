/*
 * Sets up and tears down the bottom bar fixture. The constructor points the Web API base at the
 * test host through an environment variable, and the destructor settles the requests in flight
 * before removing it, so their completions still see the same base. playMusic and connectWebAPI
 * script the player's and the service's answers. open runs the clock and settles so the first
 * refreshes finish.
 */
#include "unit/app/dockbar/BottomBarWorld.h"

#include <cstdlib>

#include "app/Global/WebAPIRequestPacer.h"
#include "support/WebAPIWorld.h"

namespace dockbartest {

// Overwrite flag 1 replaces any value already set.
BottomBarWorld::BottomBarWorld() { setenv("ZENTREL_WEB_API_BASE_URL", "https://api.test", 1); }

BottomBarWorld::~BottomBarWorld() {
  settle();
  unsetenv("ZENTREL_WEB_API_BASE_URL");
}

void BottomBarWorld::playMusic() {
  dock.app.workspace.setRunning(zentrel::musicBundleIdentifier);
  dock.script.answers["getAppleMusicCurrentTrackInfoAS"] =
      kit::ScriptValue::list({kit::ScriptValue::text("Song"), kit::ScriptValue::text("Singer"),
                              kit::ScriptValue::text("Record"), kit::ScriptValue::number(180)});
  dock.script.answers["getAppleMusicPlayerStateAS"] = kit::ScriptValue::text("Playing");
}

void BottomBarWorld::connectWebAPI(bool saved) {
  zentrel::accessToken.store("token");
  zentrel::webAPIConnected = true;
  web.script(playerURL, testsupport::ScriptedTransport::answer(playerURL, 200, playingBody));
  web.script(containsURL, testsupport::ScriptedTransport::answer(containsURL, 200, saved ? "[ true ]" : "[ false ]"));
}

std::shared_ptr<zentrel::BottomViewController> BottomBarWorld::open() {
  bar = dock.open(DockBarWorld::bottom);
  dock.app.time.runFor(5);
  settle();
  // Cleared so that `script.sent` holds only what the test itself triggers after opening.
  dock.script.sent.clear();
  return DockBarWorld::content<zentrel::BottomViewController>(*bar);
}

std::vector<std::string> BottomBarWorld::requestsSince(std::size_t count) const {
  std::vector<std::string> sent;
  const auto requests = web.requests();
  for (std::size_t i = count; i < requests.size(); ++i) {
    const std::string url = requests[i].url.absoluteString();
    // The marker that settling sends.
    if (url.starts_with("https://api.test/")) sent.push_back(requests[i].httpMethod + " " + url);
  }
  return sent;
}

void BottomBarWorld::settle() { testsupport::WebAPIWorld::settle(web, dock.app.time); }

void BottomBarWorld::settlePaced() {
  // What plays, whether it is saved, and the toggle: three steps at most.
  for (int step = 0; step < 3; ++step) {
    // Each step advances the clock by one pacer spacing, which releases a request that waits its
    // turn, then settles so that request and its completion finish.
    dock.app.time.runFor(zentrel::WebAPIRequestPacer::spacing);
    settle();
  }
}

}  // namespace dockbartest
