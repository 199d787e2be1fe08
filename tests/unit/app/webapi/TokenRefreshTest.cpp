/*
 * Checks the access token refresh. It posts the stored refresh token as a form body to the token
 * URL, and sends nothing and drops the connection when there is no refresh token. Refreshes are
 * throttled to one per three seconds, and the tokens are replaced only when a 200 answer decodes.
 * Each case builds its own world, whose clock the test advances by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "kit/foundation/NotificationCenter.h"
#include "support/WebAPIWorld.h"

namespace {

using testsupport::ScriptedTransport;
using testsupport::WebAPIWorld;

const std::string newTokens = R"({"access_token":"A2","refresh_token":"R2","expires_in":3600})";

// A refresh asked within three seconds of the last one sent is dropped, and exactly three seconds
// later it is sent. So {0, 3} sends both, and {0, 4, 5} drops the third because it comes 1 second
// after the send at 4.
TEST(TokenRefresh, SendsAtMostOneRefreshInAnyThreeSeconds) {
  static const struct {
    const char* name;
    std::vector<double> askedAt;  // seconds after the start
    std::vector<bool> sent;
  } cases[] = {
      {"1 second after the first: throttled; 4 seconds after it: sent", {0, 1, 4}, {true, false, true}},
      {"0, 4 and 5: the third comes 1 second after the last one sent", {0, 4, 5}, {true, true, false}},
      {"exactly 3 seconds later", {0, 3}, {true, true}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    // An answer that keeps the connection up, so that a throttled refresh shows by clearing it.
    world.web.script(WebAPIWorld::tokenURL, ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, newTokens));
    zentrel::refreshToken.store("R1");
    double now = 0;
    for (std::size_t i = 0; i < row.askedAt.size(); ++i) {
      // Advances the world's clock by the gap since the previous ask, e.g. 4 − 1 = 3 seconds for
      // the third ask of the first row.
      world.app.time.runFor(row.askedAt[i] - now);
      now = row.askedAt[i];
      const auto before = world.requestsTo(WebAPIWorld::tokenURL).size();
      zentrel::refreshAccessToken();
      world.settle();
      EXPECT_EQ(world.requestsTo(WebAPIWorld::tokenURL).size(), before + (row.sent[i] ? 1 : 0)) << "refresh " << i;
      // A sent refresh gets the scripted 200 and stays connected, while a throttled one leaves the
      // connection down, so the flag mirrors whether it was sent.
      EXPECT_EQ(zentrel::webAPIConnected.load(), row.sent[i]) << "refresh " << i;
    }
  }
}

TEST(TokenRefresh, SendsTheRefreshTokenInAFormBody) {
  WebAPIWorld world;
  zentrel::refreshToken.store("AQC-r_1.x");
  zentrel::refreshAccessToken();
  world.settle();
  const auto sent = world.requestsTo(WebAPIWorld::tokenURL);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].httpMethod, "POST");
  // The body order is client_id, grant_type, refresh_token; the token's characters here need no
  // encoding.
  EXPECT_EQ(WebAPIWorld::bodyOf(sent[0]), std::string("client_id=") + WebAPIWorld::clientIdentifier +
                                              "&grant_type=refresh_token&refresh_token=AQC-r_1.x");
}

TEST(TokenRefresh, WithoutARefreshTokenNothingIsSentAndTheConnectionIsDown) {
  WebAPIWorld world;
  zentrel::webAPIConnected = true;
  zentrel::refreshAccessToken();
  world.settle();
  EXPECT_TRUE(world.requests().empty());
  EXPECT_FALSE(zentrel::webAPIConnected);
}

TEST(TokenRefresh, AnswersReplaceTheTokensOnlyWhenA200Decodes) {
  // A result that has a body but no HTTP response.
  kit::URLTransportResult notHTTP;
  notHTTP.data = std::vector<std::uint8_t>(newTokens.begin(), newTokens.end());
  static const struct {
    const char* name;
    kit::URLTransportResult answer;
    bool replaced;
    bool connected;  // starting from connected
  } cases[] = {
      {"200 with tokens", ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, newTokens), true, true},
      {"201 with tokens", ScriptedTransport::answer(WebAPIWorld::tokenURL, 201, newTokens), false, false},
      {"401", ScriptedTransport::answer(WebAPIWorld::tokenURL, 401, R"({"error":"invalid_grant"})"), false, false},
      {"200 without a refresh token",
       ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, R"({"access_token":"A2","expires_in":3600})"), false,
       false},
      {"200 that is no JSON", ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, "<html>"), false, false},
      {"an answer that is not HTTP", notHTTP, false, false},
      {"a transport error changes nothing", ScriptedTransport::failure(kit::URLErrorCode::cannotConnectToHost), false,
       true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    int posted = 0;
    kit::NotificationCenter::defaultCenter().addObserverForName(zentrel::spotifyConnectionStatusChangeNotification,
                                                                nullptr, [&posted](const auto&) { ++posted; });
    world.web.script(WebAPIWorld::tokenURL, row.answer);
    zentrel::accessToken.store("A1");
    zentrel::refreshToken.store("R1");
    zentrel::webAPIConnected = true;
    zentrel::refreshAccessToken();
    world.settle();
    EXPECT_EQ(zentrel::accessToken.load(), row.replaced ? "A2" : "A1");
    EXPECT_EQ(zentrel::refreshToken.load(), row.replaced ? "R2" : "R1");
    // Every answer that arrives but is not a decodable 200 takes the connection down; only a
    // transport failure leaves it as it was.
    EXPECT_EQ(zentrel::webAPIConnected.load(), row.connected);
    // Nothing is persisted except by a successful refresh, so the store holds A2 or nothing; the
    // A1 set above lives only in memory.
    EXPECT_EQ(zentrel::loadWebAPITokens().accessToken,
              row.replaced ? std::optional<std::string>("A2") : std::nullopt);
    EXPECT_EQ(posted, 0);  // components learn of a refresh only through the shared values
  }
}

}  // namespace
