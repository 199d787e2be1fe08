/*
 * Drives the authorization flow against a scripted web world. Starting an attempt opens an
 * authorize page whose query carries a fresh state and a code challenge. The callback URL is
 * checked against that state, and a matching code is posted to the token URL with the verifier
 * behind the challenge. The fixture tests go through the whole round, while the table tests call
 * the callback handler and the code exchange directly with a fixed state and verifier. The fixture
 * ends whatever attempt a test leaves pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/Global/SpotifyAuthorization.h"
#include "app/Global/WebAPIEndpoints.h"
#include "kit/foundation/NotificationCenter.h"
#include "support/WebAPIWorld.h"

namespace {

using testsupport::WebAPIWorld;

// A fixed verifier and state, passed straight to the callback handler so that the expected
// exchange bodies are known in advance.
constexpr const char* verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
const kit::URLQueryItem sentState{"state", "AbCdEfGh12345678"};

// Builds the token request body that a matching callback should send: client_id, code_verifier,
// grant_type, code, then redirect_uri, in that order. The code is put in as given, so rows pass it
// already percent-encoded.
std::string exchangeBody(const std::string& code) {
  return std::string("client_id=") + WebAPIWorld::clientIdentifier + "&code_verifier=" + verifier +
         "&grant_type=authorization_code&code=" + code + "&redirect_uri=com.morvane.Zentrel://spotifyCallbackZV";
}

class Authorization : public ::testing::Test {
 protected:
  ~Authorization() override {
    // End any attempt a test left pending, so that none reaches the next test.
    kit::WebAuthenticationSession::handleCallbackURL(std::string(zentrel::spotifyCallbackURLScheme) + "://end");
  }

  // The items of the page that the last attempt opened in the browser.
  std::vector<kit::URLQueryItem> openedPageItems() {
    // Before any attempt there is no page, so there are no items.
    if (world.app.workspace.openedURLs.empty()) return {};
    const auto page = kit::URLComponents::fromString(world.app.workspace.openedURLs.back());
    // A URL that does not parse, or one with no query, also yields an empty list, which the tests'
    // size assertions then catch.
    return page && page->queryItems ? *page->queryItems : std::vector<kit::URLQueryItem>{};
  }

  WebAPIWorld world;
};

TEST_F(Authorization, ThePageCarriesTheSevenItemsInOrder) {
  zentrel::startSpotifyAuthorization();
  ASSERT_EQ(world.app.workspace.openedURLs.size(), 1u);
  // rfind with position 0 can only match at the start, so this checks that the URL begins with the
  // authorize address.
  EXPECT_EQ(world.app.workspace.openedURLs[0].rfind("https://accounts.test/authorize?", 0), 0u);
  const auto items = openedPageItems();
  ASSERT_EQ(items.size(), 7u);
  const char* names[] = {"client_id", "response_type", "redirect_uri", "state", "scope", "code_challenge_method",
                         "code_challenge"};
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].name, names[i]);
  EXPECT_EQ(items[0].value, WebAPIWorld::clientIdentifier);
  EXPECT_EQ(items[1].value, "code");
  EXPECT_EQ(items[2].value, "com.morvane.Zentrel://spotifyCallbackZV");
  // The state is 16 characters and the challenge 43; both change with each attempt, so only their
  // lengths are checked.
  EXPECT_EQ(items[3].value->size(), 16u);
  EXPECT_EQ(items[4].value, "user-read-playback-state user-library-read user-library-modify");
  EXPECT_EQ(items[5].value, "S256");
  EXPECT_EQ(items[6].value->size(), 43u);
  // The scope's spaces travel encoded.
  EXPECT_NE(world.app.workspace.openedURLs[0].find("scope=user-read-playback-state%20user-library-read"),
            std::string::npos);
}

// The whole way round: page, browser, callback, exchange with the verifier behind the challenge.
TEST_F(Authorization, TheCallbackOfTheAttemptExchangesItsCodeWithItsVerifier) {
  zentrel::startSpotifyAuthorization();
  const auto items = openedPageItems();
  ASSERT_EQ(items.size(), 7u);
  // Answers with the state that the page carried, so the handler accepts the callback and
  // exchanges the code.
  kit::WebAuthenticationSession::handleCallbackURL("com.morvane.zentrel://spotifyCallbackZV?code=AQDx-1_2.3&state=" +
                                                   *items[3].value);
  world.settle();
  const auto sent = world.requestsTo(WebAPIWorld::tokenURL);
  ASSERT_EQ(sent.size(), 1u);
  const auto body = WebAPIWorld::bodyOf(sent[0]);
  // 15 is the length of "&code_verifier=", so start points at the verifier's first character, and
  // the value runs to the next '&'.
  const auto start = body.find("&code_verifier=") + 15;
  const auto sentVerifier = body.substr(start, body.find('&', start) - start);
  // The verifier that was sent must hash to the challenge on the page, showing that both belong to
  // the same attempt.
  EXPECT_EQ(zentrel::makeCodeChallenge(sentVerifier), items[6].value);
  EXPECT_NE(body.find("&code=AQDx-1_2.3&"), std::string::npos);
}

TEST_F(Authorization, ANewAttemptEndsThePendingOne) {
  zentrel::startSpotifyAuthorization();
  const auto first = openedPageItems();
  zentrel::startSpotifyAuthorization();
  const auto second = openedPageItems();
  ASSERT_EQ(first.size(), 7u);
  ASSERT_EQ(second.size(), 7u);
  // Each attempt draws a new state, so the two pages differ.
  EXPECT_NE(first[3].value, second[3].value);
  // The first attempt's callback now finds the second attempt, whose state it does not carry.
  kit::WebAuthenticationSession::handleCallbackURL("com.morvane.Zentrel://spotifyCallbackZV?code=c&state=" +
                                                   *first[3].value);
  world.settle();
  EXPECT_TRUE(world.requests().empty());
}

TEST_F(Authorization, WithoutAClientIdentifierItOnlySaysSo) {
  // With the variable gone, only a built-in identifier is left; if there is one, the alert path
  // cannot be reached and the test skips.
  unsetenv("ZENTREL_CLIENT_ID");
  if (!std::string(zentrel::spotifyClientIdentifier()).empty()) GTEST_SKIP() << "this build has a client identifier";
  zentrel::startSpotifyAuthorization();
  // No page is opened; the only effect is one alert whose text names the variable to set.
  EXPECT_TRUE(world.app.workspace.openedURLs.empty());
  ASSERT_EQ(world.app.alerts.size(), 1u);
  EXPECT_NE(world.app.alerts[0].informativeText.find("ZENTREL_CLIENT_ID"), std::string::npos);
}

// The code and state may come in any order among other items, and only the first state item
// counts. An error item with a value, even an empty one, blocks the exchange, while a bare error
// item does not. A code needs a value. A cancelled session, a missing URL or an undecodable query
// send nothing.
TEST(AuthorizationCallback, LeadsToAnExchangeOnlyWithItsStateAndACode) {
  static const struct {
    const char* name;
    std::optional<std::string> url;
    bool sessionError;
    std::optional<std::string> exchangedBody;
  } cases[] = {
      {"code and state", "com.morvane.Zentrel://spotifyCallbackZV?code=AQB1&state=AbCdEfGh12345678", false,
       exchangeBody("AQB1")},
      {"state before code, extra items", "com.morvane.Zentrel://spotifyCallbackZV?x=1&state=AbCdEfGh12345678&code=c2",
       false, exchangeBody("c2")},
      {"another state", "com.morvane.Zentrel://spotifyCallbackZV?code=AQB1&state=zzzzzzzzzzzzzzzz", false,
       std::nullopt},
      {"no state", "com.morvane.Zentrel://spotifyCallbackZV?code=AQB1", false, std::nullopt},
      {"no query at all", "com.morvane.Zentrel://spotifyCallbackZV", false, std::nullopt},
      {"the first state counts", "com.morvane.Zentrel://spotifyCallbackZV?state=x&state=AbCdEfGh12345678&code=c",
       false, std::nullopt},
      {"an error with a value", "com.morvane.Zentrel://spotifyCallbackZV?error=access_denied&state=AbCdEfGh12345678",
       false, std::nullopt},
      {"an error with a value beside a code",
       "com.morvane.Zentrel://spotifyCallbackZV?error=x&code=c&state=AbCdEfGh12345678", false, std::nullopt},
      {"an error with the empty value", "com.morvane.Zentrel://spotifyCallbackZV?error=&code=c&state=AbCdEfGh12345678",
       false, std::nullopt},
      {"an error without a value", "com.morvane.Zentrel://spotifyCallbackZV?error&code=c3&state=AbCdEfGh12345678",
       false, exchangeBody("c3")},
      {"no code", "com.morvane.Zentrel://spotifyCallbackZV?state=AbCdEfGh12345678", false, std::nullopt},
      {"a code without a value", "com.morvane.Zentrel://spotifyCallbackZV?code&state=AbCdEfGh12345678", false,
       std::nullopt},
      {"cancelled", std::nullopt, true, std::nullopt},
      {"no URL", std::nullopt, false, std::nullopt},
      {"an unreadable URL", "com.morvane.Zentrel://spotifyCallbackZV?code=%zz&state=AbCdEfGh12345678", false,
       std::nullopt},
      // A hostile code cannot add or replace a parameter of the exchange.
      {"a code that tries to add parameters",
       "com.morvane.Zentrel://spotifyCallbackZV?code=c%26redirect_uri%3Devil%3A%2F%2Fx&state=AbCdEfGh12345678", false,
       exchangeBody("c%26redirect_uri%3Devil%3A%2F%2Fx")},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // A new world per row, so requests from one row never count toward the next.
    WebAPIWorld fresh;
    // The session error is set only for the cancelled row; every other row passes a URL or
    // nothing.
    zentrel::handleAuthorizationCallback(
        row.url, row.sessionError ? std::optional(kit::WebAuthenticationSessionError::canceledLogin) : std::nullopt,
        sentState, verifier);
    fresh.settle();
    const auto sent = fresh.requests();
    // Rows without an expected body must send no request at all.
    ASSERT_EQ(sent.size(), row.exchangedBody ? 1u : 0u);
    if (!row.exchangedBody) continue;
    EXPECT_EQ(sent[0].url.absoluteString(), WebAPIWorld::tokenURL);
    EXPECT_EQ(sent[0].httpMethod, "POST");
    // The exchange is a form POST with a 60-second timeout and only the Content-Type header.
    EXPECT_EQ(sent[0].timeoutInterval, 60);
    const std::vector<std::pair<std::string, std::string>> headers{
        {"Content-Type", "application/x-www-form-urlencoded"}};
    EXPECT_EQ(sent[0].allHTTPHeaderFields, headers);
    EXPECT_EQ(WebAPIWorld::bodyOf(sent[0]), *row.exchangedBody);
  }
}

// The answer's status is not checked. Any body that decodes to an access token and a refresh
// token, both strings, connects the account. An error body, a missing refresh token, a non-string
// token, an empty body or a transport failure leave it unconnected.
TEST(CodeExchange, ConnectsTheAccountOnlyWhenTheAnswerDecodes) {
  static const struct {
    const char* name;
    std::optional<kit::URLTransportResult> answer;
    bool connected;
  } cases[] = {
      {"tokens", testsupport::ScriptedTransport::answer(WebAPIWorld::tokenURL, 200,
                                                        R"({"access_token":"A1","token_type":"Bearer",)"
                                                        R"("expires_in":3600,"refresh_token":"R1","scope":"x"})"),
       true},
      {"the status is not looked at",
       testsupport::ScriptedTransport::answer(WebAPIWorld::tokenURL, 400, R"({"access_token":"A1","refresh_token":"R1"})"),
       true},
      {"the service refuses the code",
       testsupport::ScriptedTransport::answer(WebAPIWorld::tokenURL, 400, R"({"error":"invalid_grant"})"), false},
      {"no refresh token", testsupport::ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, R"({"access_token":"A1"})"),
       false},
      {"a token of another type",
       testsupport::ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, R"({"access_token":1,"refresh_token":"R1"})"),
       false},
      {"an empty body", testsupport::ScriptedTransport::answer(WebAPIWorld::tokenURL, 200, ""), false},
      {"a transport error", testsupport::ScriptedTransport::failure(kit::URLErrorCode::timedOut), false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld fresh;
    int posted = 0;
    const auto token = kit::NotificationCenter::defaultCenter().addObserverForName(
        zentrel::spotifyConnectionStatusChangeNotification, nullptr, [&posted](const auto&) { ++posted; });
    fresh.web.script(WebAPIWorld::tokenURL, *row.answer);
    zentrel::requestAccessToken("code", verifier);
    fresh.settle();
    EXPECT_EQ(zentrel::webAPIConnected.load(), row.connected);
    EXPECT_EQ(posted, row.connected ? 1 : 0);
    EXPECT_EQ(zentrel::accessToken.load(), row.connected ? std::optional<std::string>("A1") : std::nullopt);
    EXPECT_EQ(zentrel::refreshToken.load(), row.connected ? std::optional<std::string>("R1") : std::nullopt);
    // The stored tokens match the in-memory ones in every row: both set on success, both empty
    // otherwise.
    const auto stored = zentrel::loadWebAPITokens();
    EXPECT_EQ(stored.accessToken, zentrel::accessToken.load());
    EXPECT_EQ(stored.refreshToken, zentrel::refreshToken.load());
    // The observer is removed per row, so the next row's count starts from zero.
    kit::NotificationCenter::defaultCenter().removeObserver(token);
  }
}

}  // namespace
