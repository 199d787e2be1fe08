#pragma once

#include <memory>
#include <string>

#include "app/ViewControllers/BottomViewController.h"
#include "support/ScriptedTransport.h"
#include "unit/app/dockbar/DockBarWorld.h"

namespace dockbartest {

// A bottom bar with its track view and controls, over a scripted player and a streaming service
// behind the scripted web. One per test.
class BottomBarWorld {
 public:
  static constexpr const char* playerURL = "https://api.test/v1/me/player";
  static constexpr const char* containsURL = "https://api.test/v1/me/tracks/contains?ids=T1";
  static constexpr const char* libraryURL = "https://api.test/v1/me/tracks?ids=T1";
  // What plays on the service: track "T1" by artist "A1" on album "L1".
  static constexpr const char* playingBody =
      R"({"item":{"id":"T1","artists":[{"id":"A1"},{"id":"A2"}],"album":{"id":"L1"}}})";

  BottomBarWorld();
  ~BottomBarWorld();

  // The Music app runs and plays a track.
  void playMusic();
  // An account is connected and the service answers what plays and whether it is saved.
  void connectWebAPI(bool saved = false);
  // Opens the bar, lets its first refreshes run, and forgets what the player was sent so far.
  std::shared_ptr<zentrel::BottomViewController> open();
  // Lets the Web API requests in flight finish and their completions run.
  void settle();
  // The same for a chain of requests of which each may wait its turn at the pacer, as a click's do
  // when the bar has just asked the service itself.
  void settlePaced();
  // How many requests were sent so far, and "METHOD URL" of those sent since such a count.
  std::size_t requestCount() const { return web.requests().size(); }
  std::vector<std::string> requestsSince(std::size_t count) const;

  DockBarWorld dock;
  testsupport::ScriptedTransport web;
  std::shared_ptr<kit::WindowController> bar;
};

}  // namespace dockbartest
