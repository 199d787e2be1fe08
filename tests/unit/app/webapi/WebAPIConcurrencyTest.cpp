#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/Global/Global.h"
#include "app/Global/SpotifyAuthorization.h"
#include "support/WebAPIWorld.h"

namespace {

using testsupport::ScriptedTransport;
using testsupport::WebAPIWorld;

constexpr const char* savedURL = "https://api.test/v1/me/tracks/contains?ids=T1";
const std::string tokens = R"({"access_token":"A2","refresh_token":"R2"})";

// Long enough for an answer that is not held back, far below the 60 s that a held request waits.
constexpr std::chrono::seconds patience(3);

// A request that hangs, or whose answer hangs in the credential store, holds back no other: a
// connection check asked afterwards completes meanwhile.
TEST(WebAPIConcurrency, ASlowRequestHoldsBackNoConnectionCheck) {
  enum class Slow { tokenEndpoint, webAPICall, storeBehindCodeExchange, storeBehindRefresh };
  static const struct {
    const char* name;
    Slow slow;
  } cases[] = {
      {"a token endpoint that never answers", Slow::tokenEndpoint},
      {"a Web API call that never answers", Slow::webAPICall},
      {"a locked store asking to be unlocked after a code exchange", Slow::storeBehindCodeExchange},
      {"a locked store asking to be unlocked after a refresh", Slow::storeBehindRefresh},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    world.web.script(WebAPIWorld::tokenURL, ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, tokens));
    world.web.script(WebAPIWorld::playerURL, ScriptedTransport::answer(WebAPIWorld::playerURL, 204, ""));
    zentrel::accessToken.store("A1");
    zentrel::refreshToken.store("R1");
    zentrel::currentTrackID.store("T1");
    switch (row.slow) {
      case Slow::tokenEndpoint:
        world.web.hold(WebAPIWorld::tokenURL);
        zentrel::refreshAccessToken();
        break;
      case Slow::webAPICall:
        world.web.hold(savedURL);
        zentrel::checkTrackSaved([] {});
        // Asks go out on the main queue's next turn, so that asks of one turn share a request.
        world.app.time.runPending();
        break;
      case Slow::storeBehindCodeExchange:
        world.keychain->holdWrites();
        zentrel::requestAccessToken("CODE", "VERIFIER");
        break;
      case Slow::storeBehindRefresh:
        world.keychain->holdWrites();
        zentrel::refreshAccessToken();
        break;
    }
    if (row.slow == Slow::storeBehindCodeExchange || row.slow == Slow::storeBehindRefresh)
      ASSERT_TRUE(world.keychain->waitForHeldWrite());
    else
      ASSERT_TRUE(world.web.waitUntilSent(1));
    bool checked = false;
    zentrel::checkWebAPIConnection([&checked] { checked = true; });
    EXPECT_TRUE(world.app.time.runUntil([&checked] { return checked; }, patience));
    EXPECT_TRUE(zentrel::webAPIConnected);

    world.web.release(WebAPIWorld::tokenURL);
    world.web.release(savedURL);
    world.keychain->releaseWrites();
    world.settle();
    if (row.slow != Slow::webAPICall) {
      EXPECT_EQ(world.keychain->contents().size(), 2u) << "the tokens are stored once unlocked";
    }
  }
}

}  // namespace
