/*
 * Tests what happens after the Web API is lost: the player endpoint is checked again 2 s later and
 * then at doubling intervals capped at five minutes until an answer restores the connection, with
 * one log line for the loss and one for the return. Answers met during the retries are handled as
 * usual, so 401 and 500 lead to a token refresh and 429 pushes the next check to its Retry-After.
 * The retries stop once the token goes, and the Dock bar's heart and links work again after a
 * reconnect. playerRequestTimes steps virtual time one second at a time and records when player
 * requests went out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/Global/PlayerNotifications.h"
#include "app/Global/WebAPIReconnectSchedule.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "support/WebAPIWorld.h"
#include "unit/app/dockbar/BottomBarWorld.h"

namespace {

using dockbartest::BottomBarWorld;
using testsupport::ScriptedTransport;
using testsupport::WebAPIWorld;

// Phrases looked for in the captured standard error; the tests count the lines containing each.
constexpr const char* lostLine = "the streaming service cannot be reached";
constexpr const char* backLine = "the streaming service answers again";

const std::string newTokens = R"({"access_token":"A2","refresh_token":"R2","expires_in":3600})";

// Virtual seconds, counted from the moment the call, at which requests to the player endpoint went
// out while time ran on for `seconds`; every retry falls on a whole second.
std::vector<double> playerRequestTimes(WebAPIWorld& world, double seconds, double from) {
  // Starts from the requests already sent, so only new ones are timed; several sent within one
  // step share that step's time.
  std::vector<double> times;
  auto seen = world.requestsTo(WebAPIWorld::playerURL).size();
  for (double ran = 0; ran < seconds; ++ran) {
    world.app.time.runFor(1);
    world.settle();
    for (const auto sent = world.requestsTo(WebAPIWorld::playerURL).size(); seen < sent; ++seen)
      times.push_back(world.app.time.now() - from);
  }
  return times;
}

// Counts the lines of `log` that contain `words` anywhere.
std::size_t linesSaying(const std::string& log, const std::string& words) {
  std::istringstream lines(log);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find(words) != std::string::npos) ++count;
  return count;
}

kit::URLTransportResult answer(int status, const std::string& body = "") {
  return ScriptedTransport::answer(WebAPIWorld::playerURL, status, body);
}

TEST(WebAPIReconnect, AfterTheServiceIsLostTheConnectionIsCheckedAtGrowingIntervalsUntilItAnswers) {
  static const struct {
    const char* name;
    std::function<void()> call;
    kit::URLTransportResult lost;
  } cases[] = {
      {"the launch check finds no service", [] { zentrel::checkWebAPIConnection({}); },
       ScriptedTransport::failure(kit::URLErrorCode::cannotConnectToHost)},
      {"asking what plays loses the connection", [] { zentrel::fetchCurrentlyPlaying({}); },
       ScriptedTransport::failure(kit::URLErrorCode::networkConnectionLost)},
      {"an answer over the size cap", [] { zentrel::fetchCurrentlyPlaying({}); },
       ScriptedTransport::failure(kit::URLErrorCode::dataLengthExceedsMaximum)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    zentrel::accessToken.store("A1");
    zentrel::webAPIConnected = true;
    world.web.script(WebAPIWorld::playerURL, row.lost);
    testing::internal::CaptureStderr();

    const double lostAt = world.app.time.now();
    row.call();
    world.settle();
    // The first failure alone marks the account as disconnected.
    EXPECT_FALSE(zentrel::webAPIConnected);
    // From 2 s, doubling, to every 5 minutes.
    EXPECT_EQ(playerRequestTimes(world, 820, lostAt),
              (std::vector<double>{2, 6, 14, 30, 62, 126, 254, 510, 810}));
    EXPECT_FALSE(zentrel::webAPIConnected);

    world.web.script(WebAPIWorld::playerURL, answer(204));
    // The next check falls at 810 + 300 = 1110 s and is answered, so the remaining seconds up to
    // 3820 see no further request.
    EXPECT_EQ(playerRequestTimes(world, 3000, lostAt), std::vector<double>{1110}) << "and none after the answer";
    EXPECT_TRUE(zentrel::webAPIConnected);
    EXPECT_TRUE(zentrel::webAPINetworkError) << "the flag keeps its meaning for the settings window";

    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesSaying(log, lostLine), 1u) << log;
    EXPECT_EQ(linesSaying(log, backLine), 1u) << log;
    // The captured log must not contain the access token in any line.
    EXPECT_EQ(log.find("A1"), std::string::npos) << "never the token";
  }
}

TEST(WebAPIReconnect, AnAnswerDuringTheRetriesIsHandledAsUsual) {
  static const struct {
    const char* name;
    kit::URLTransportResult answer;
    bool refreshes;
    // Seconds after the loss at which the connection was checked again.
    std::vector<double> checks;
  } cases[] = {
      // The refreshed token makes the connection; the retries end with the answer.
      {"401", answer(401), true, {2}},
      {"500", answer(500), true, {2}},
      // The service is back but wants quiet: the next check waits for the Retry-After, and its
      // answer makes the connection.
      {"429", kit::URLTransportResult::answered(
                  {}, kit::HTTPURLResponse(*kit::URL::URLWithString(WebAPIWorld::playerURL), 429, {{"Retry-After", "60"}})),
       false, {2, 62}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    zentrel::accessToken.store("A1");
    zentrel::refreshToken.store("R1");
    world.web.script(WebAPIWorld::tokenURL, ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, newTokens));
    const double lostAt = world.app.time.now();
    // Nothing is scripted for the player yet, so this check fails and starts the retries.
    zentrel::checkWebAPIConnection({});
    world.settle();

    world.web.script(WebAPIWorld::playerURL, row.answer);
    // The row's answer meets the check at 2 s; every check after it is answered with 200.
    auto checks = playerRequestTimes(world, 2, lostAt);
    world.web.script(WebAPIWorld::playerURL, answer(200, "{}"));
    for (const double at : playerRequestTimes(world, 1000, lostAt)) checks.push_back(at);
    EXPECT_EQ(checks, row.checks);
    EXPECT_EQ(world.requestsTo(WebAPIWorld::tokenURL).size(), row.refreshes ? 1u : 0u);
    // A2 comes from the scripted token answer, so it appears only when a refresh went out.
    EXPECT_EQ(zentrel::accessToken.load(), row.refreshes ? "A2" : "A1");
    EXPECT_TRUE(zentrel::webAPIConnected);
  }
}

TEST(WebAPIReconnect, StopsWhenTheAccountIsNoLongerConnected) {
  WebAPIWorld world;
  zentrel::accessToken.store("A1");
  testing::internal::CaptureStderr();
  // With nothing scripted this check fails and the retries begin; the token goes a second later,
  // well before the 2 s retry.
  zentrel::checkWebAPIConnection({});
  world.settle();
  world.app.time.runFor(1);
  zentrel::accessToken.store(std::nullopt);
  world.app.time.runFor(1000);
  world.settle();
  EXPECT_EQ(world.requests().size(), 1u);

  // A new token alone does not bring the old retries back.
  zentrel::accessToken.store("A2");
  world.app.time.runFor(1000);
  world.settle();
  EXPECT_EQ(world.requests().size(), 1u);
  const std::string log = testing::internal::GetCapturedStderr();
  // No retry ever succeeded, so the log never says the service is back.
  EXPECT_EQ(linesSaying(log, backLine), 0u) << log;
}

// The bottom Dock bar of a streaming client that plays, over a service that goes away while the
// client plays and comes back: the heart and the links work again once a check has found it.
TEST(WebAPIReconnect, TheHeartAndTheLinksWorkAgainOnceTheServiceIsBack) {
  BottomBarWorld world;
  kit::UserDefaults::standard().setBool(true, "showTrackView");
  world.dock.playSpotify();
  world.connectWebAPI();
  const auto bar = world.open();
  // Posts what the streaming client signals on a playback change and lets the paced requests run.
  const auto signal = [&world] {
    kit::DistributedNotificationCenter::defaultCenter().postNotificationName(zentrel::spotifyPlaybackStateNotification);
    world.settlePaced();
  };
  ASSERT_FALSE(bar->trackHeartButton->isHidden());

  // Two signals meet the lost connection; afterwards the heart is hidden.
  world.web.script(BottomBarWorld::playerURL, ScriptedTransport::failure(kit::URLErrorCode::networkConnectionLost));
  signal();
  signal();
  EXPECT_TRUE(bar->trackHeartButton->isHidden()) << "the account is offline";

  world.web.script(BottomBarWorld::playerURL,
                   ScriptedTransport::answer(BottomBarWorld::playerURL, 200, BottomBarWorld::playingBody));
  world.web.script(BottomBarWorld::libraryURL, ScriptedTransport::answer(BottomBarWorld::libraryURL, 200, ""));
  // Running the longest wait of the schedule lets at least one retry fall due and meet the
  // scripted answers.
  world.dock.app.time.runFor(zentrel::WebAPIReconnectSchedule::longestWait);
  world.settle();
  ASSERT_TRUE(zentrel::webAPIConnected);

  world.settlePaced();
  EXPECT_FALSE(bar->trackHeartButton->isHidden()) << "shown again without waiting for the player";
  const auto before = world.requestCount();
  bar->toggleHeart();
  world.settlePaced();
  EXPECT_EQ(world.requestsSince(before).back(), std::string("PUT ") + BottomBarWorld::libraryURL);
  bar->trackMetaViewArtistButton->sendAction();
  world.settlePaced();
  // The artist link opens the artist from the scripted playing body.
  EXPECT_EQ(world.dock.app.workspace.openedURLs, std::vector<std::string>{"spotify:artist:A1"});
}

}  // namespace
