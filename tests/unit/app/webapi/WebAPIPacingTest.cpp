/*
 * Tests how Web API asks are paced: asks of one kind made on one turn share a request, a later ask
 * waits WebAPIRequestPacer::spacing and carries the newest state, asks waiting when the token goes
 * are dropped, and a 429 answer holds every request back for its Retry-After. StreamingSurfaces
 * drives both the Dock bar and the status popover with playback notifications, while the helpers
 * turn the world's request log into "METHOD URL" strings and counts. The last test feeds
 * retryAfterSeconds seconds, dates and malformed values directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/Global/PlayerNotifications.h"
#include "app/Global/RetryAfter.h"
#include "app/Global/WebAPIRequestPacer.h"
#include "app/ViewControllers/StatusPopoverViewController.h"
#include "kit/appkit/Storyboard.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "support/WebAPIWorld.h"
#include "unit/app/dockbar/BottomBarWorld.h"

namespace {

using dockbartest::BottomBarWorld;
using testsupport::ScriptedTransport;
using testsupport::WebAPIWorld;

constexpr const char* containsT1 = "https://api.test/v1/me/tracks/contains?ids=T1";

// How many of `requests` went to each "METHOD URL".
std::map<std::string, int> countByKind(const std::vector<std::string>& requests) {
  std::map<std::string, int> counts;
  // The map's subscript starts an unseen key at zero, so the first request of a kind counts 1.
  for (const auto& request : requests) ++counts[request];
  return counts;
}

// The requests from index `count` on, as "METHOD URL"; a count at or past the end gives an empty
// list.
std::vector<std::string> sentSince(const WebAPIWorld& world, std::size_t count) {
  std::vector<std::string> sent;
  const auto requests = world.requests();
  for (std::size_t i = count; i < requests.size(); ++i)
    sent.push_back(requests[i].httpMethod + " " + requests[i].url.absoluteString());
  return sent;
}

// Both surfaces that follow the streaming client, the bottom Dock bar and the status popover,
// over a service that answers what plays and whether it is saved.
struct StreamingSurfaces {
  StreamingSurfaces() {
    // Set before the bar opens so the track view with its heart button is built.
    kit::UserDefaults::standard().setBool(true, "showTrackView");
    world.dock.playSpotify();
    world.connectWebAPI(true);
    bar = world.open();
    popover = kit::Storyboard("Zentrel").instantiateController<zentrel::StatusPopoverViewController>(
        "Status Popover View Controller");
    // Loading the view here makes the popover's heart button exist before the first answers
    // arrive.
    popover->view();
    // A tenth of a second plus settling lets the startup asks of both surfaces finish before a
    // test begins.
    world.dock.app.time.runFor(0.1);
    world.settle();
  }

  static void signal() {
    kit::DistributedNotificationCenter::defaultCenter().postNotificationName(zentrel::spotifyPlaybackStateNotification);
  }
  void runFor(kit::TimeInterval seconds) {
    world.dock.app.time.runFor(seconds);
    world.settle();
  }

  BottomBarWorld world;
  std::shared_ptr<zentrel::BottomViewController> bar;
  std::shared_ptr<zentrel::StatusPopoverViewController> popover;
};

// A thousand signals 1 ms apart make a one-second flood; after one more spacing only what plays
// and whether it is saved may have been asked, each at most twice: the first ask and one
// follow-up.
TEST(WebAPIPacing, AFloodOfPlayerSignalsMakesAtMostTwoRequestsOfEachKindAndNoneAfterIt) {
  StreamingSurfaces surfaces;
  ASSERT_EQ(surfaces.bar->trackHeartButton->title(), "\u2665");
  // Scripted as not saved, so the filled heart checked above must turn into the outline once the
  // answer lands.
  surfaces.world.web.script(containsT1, ScriptedTransport::answer(containsT1, 200, "[ false ]"));
  const auto before = surfaces.world.requestCount();

  for (int i = 0; i < 1000; ++i) {
    StreamingSurfaces::signal();
    surfaces.world.dock.app.time.runFor(0.001);
  }
  surfaces.runFor(zentrel::WebAPIRequestPacer::spacing);
  const auto flood = countByKind(surfaces.world.requestsSince(before));
  EXPECT_EQ(flood.size(), 2u) << "what plays, and whether it is saved";
  for (const auto& [request, count] : flood) {
    SCOPED_TRACE(request);
    EXPECT_LE(count, 2);
  }
  // One answer reaches both surfaces.
  EXPECT_EQ(surfaces.bar->trackHeartButton->title(), "\u2661");
  EXPECT_EQ(surfaces.popover->heartButton.lock()->title(), "\u2661");

  // The answers arrive on the sessions' threads, so the follow-up with the newest state may still be
  // due: one spacing for what plays, one for whether that is saved.
  for (int step = 0; step < 2; ++step) surfaces.runFor(zentrel::WebAPIRequestPacer::spacing);
  // Sixty quiet seconds after that must send nothing, showing no ask stayed queued.
  const auto quiet = surfaces.world.requestCount();
  surfaces.runFor(60);
  EXPECT_EQ(surfaces.world.requestsSince(quiet), std::vector<std::string>{}) << "nothing queued outlives the flood";
}

TEST(WebAPIPacing, AsksOfOneKindShareARequestAndTheNextOneCarriesTheNewestState) {
  WebAPIWorld world;
  zentrel::accessToken.store("A1");
  zentrel::currentTrackID.store("T1");
  world.web.script(containsT1, ScriptedTransport::answer(containsT1, 200, "[ true ]"));
  int first = 0;
  int second = 0;
  zentrel::checkTrackSaved([&first] { ++first; });
  zentrel::checkTrackSaved([&second] { ++second; });
  // Both asks were made on one turn, so one GET answers them and each completion runs once.
  world.settle();
  EXPECT_EQ(sentSince(world, 0), std::vector<std::string>{std::string("GET ") + containsT1});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // Asked again at once, for two tracks in turn: one request follows, for the newer track.
  int later = 0;
  // T2 and then T3 are asked before the next request is due; only the newest state, T3, is sent.
  zentrel::currentTrackID.store("T2");
  zentrel::checkTrackSaved([&later] { ++later; });
  zentrel::currentTrackID.store("T3");
  zentrel::checkTrackSaved([&later] { ++later; });
  // Half a spacing after the last request nothing may go out; one more full spacing, 1.5 in all,
  // lets the T3 request through.
  world.app.time.runFor(zentrel::WebAPIRequestPacer::spacing / 2);
  world.settle();
  EXPECT_EQ(world.requests().size(), 1u) << "too soon after the last one";
  world.app.time.runFor(zentrel::WebAPIRequestPacer::spacing);
  world.settle();
  EXPECT_EQ(sentSince(world, 1), std::vector<std::string>{"GET https://api.test/v1/me/tracks/contains?ids=T3"});
  EXPECT_EQ(later, 0) << "the scripted web fails the unknown track: no completion";
}

TEST(WebAPIPacing, AsksWaitingWhenTheTokenGoesAreDropped) {
  WebAPIWorld world;
  zentrel::accessToken.store("A1");
  world.web.script(WebAPIWorld::playerURL, ScriptedTransport::answer(WebAPIWorld::playerURL, 200, "{}"));
  // This first request sets the time the next ask of the same kind must wait from.
  zentrel::fetchCurrentlyPlaying([] {});
  world.settle();
  int completions = 0;
  zentrel::fetchCurrentlyPlaying([&completions] { ++completions; });
  // The token goes while the second ask waits, and ten virtual seconds show it never goes out nor
  // completes.
  zentrel::accessToken.store(std::nullopt);
  world.app.time.runFor(10);
  world.settle();
  EXPECT_EQ(world.requests().size(), 1u);
  EXPECT_EQ(completions, 0);

  zentrel::accessToken.store("A2");
  // Asked after the token is back, this one goes out on settling and completes once.
  zentrel::fetchCurrentlyPlaying([&completions] { ++completions; });
  world.settle();
  EXPECT_EQ(world.requests().size(), 2u);
  EXPECT_EQ(completions, 1) << "only the ask made after the token came back";
}

// A 429 answer with an empty body and the given Retry-After header.
kit::URLTransportResult tooManyRequests(const std::string& url, const std::string& retryAfter) {
  return kit::URLTransportResult::answered(
      {}, kit::HTTPURLResponse(*kit::URL::URLWithString(url), 429, {{"Retry-After", retryAfter}}));
}

TEST(WebAPIPacing, ATooManyRequestsAnswerHoldsEveryRequestBackForItsRetryAfter) {
  static const struct {
    const char* name;
    const char* retryAfter;
  } cases[] = {
      {"seconds", "30"},
      // VirtualTime starts at 2026-01-01T00:00:00Z.
      {"an HTTP date", "Thu, 01 Jan 2026 00:00:30 GMT"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    zentrel::accessToken.store("A1");
    zentrel::refreshToken.store("R1");
    zentrel::currentTrackID.store("T1");
    zentrel::webAPIConnected = true;
    zentrel::trackSavedInLibrary = true;
    // Both rows mean a 30 s wait from the start of virtual time.
    world.web.script(WebAPIWorld::playerURL, tooManyRequests(WebAPIWorld::playerURL, row.retryAfter));
    int completions = 0;
    zentrel::fetchCurrentlyPlaying([&completions] { ++completions; });
    world.settle();
    ASSERT_EQ(world.requests().size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(zentrel::webAPIConnected) << "the surfaces keep what they show";
    EXPECT_TRUE(zentrel::trackSavedInLibrary);
    EXPECT_TRUE(world.requestsTo(WebAPIWorld::tokenURL).empty()) << "a busy service is no reason to refresh";
    world.web.script(WebAPIWorld::playerURL, ScriptedTransport::answer(WebAPIWorld::playerURL, 204, ""));

    // Four kinds asked during the hold; toggling a saved track sends DELETE, and the connection
    // check and the playing fetch each send their own GET to the player.
    zentrel::fetchCurrentlyPlaying([] {});
    zentrel::checkTrackSaved([] {});
    zentrel::toggleTrackSaved([] {});
    zentrel::checkWebAPIConnection([] {});
    // At 29.9 s nothing has gone out; another 0.2 s takes time to 30.1 s, past the wait, and all
    // four requests follow.
    world.app.time.runFor(29.9);
    world.settle();
    EXPECT_EQ(world.requests().size(), 1u) << "nothing before the wait has passed";
    world.app.time.runFor(0.2);
    world.settle();
    const auto after = countByKind(sentSince(world, 1));
    EXPECT_EQ(after, (std::map<std::string, int>{{"GET https://api.test/v1/me/player", 2},
                                                 {"GET https://api.test/v1/me/tracks/contains?ids=T1", 1},
                                                 {"DELETE https://api.test/v1/me/tracks?ids=T1", 1}}));
  }
}

TEST(RetryAfter, ReadsSecondsAndDates) {
  // The date rows below are measured from this instant.
  constexpr kit::TimeInterval now = 1767225600.0;  // Thu, 01 Jan 2026 00:00:00 GMT
  static const struct {
    const char* value;
    std::optional<kit::TimeInterval> seconds;
  } cases[] = {
      {"120", 120},
      {"0", 0},
      {"Thu, 01 Jan 2026 00:01:00 GMT", 60},
      {"Wed, 31 Dec 2025 23:59:00 GMT", 0},  // already past
      {"99999999999999999999999", 86400},    // beyond reason: a day
      {"1.5", std::nullopt},
      {"-5", std::nullopt},
      {"", std::nullopt},
      {"soon", std::nullopt},
      {"Thu, 01 Jan 2026 00:01:00 GMT trailing", std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(zentrel::retryAfterSeconds(row.value, now), row.seconds);
  }
}

}  // namespace
