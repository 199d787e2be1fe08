#include <mutex>

#include "app/Global/Global.h"
#include "app/Global/SpotifyAuthorization.h"
#include "app/Global/SpotifyRequestTokenJSON.h"
#include "app/Global/WebAPIEndpoints.h"
#include "kit/foundation/Date.h"
#include "kit/foundation/JSONDecoding.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/URLSession.h"

namespace zentrel {
namespace {

using Body = std::optional<std::vector<std::uint8_t>>;
using Response = std::optional<kit::HTTPURLResponse>;
using Error = std::optional<kit::URLError>;

// Token requests go out on a session of their own, so that a token endpoint that is slow to answer,
// or a credential store that makes their answer wait for the user to unlock it, holds back no Web
// API request. One session serves every token request of the run and ends with it.
kit::URLSession& tokenSession() {
  // Made after the main run loop, so that it ends first: an answer still finds the main queue.
  kit::RunLoop::main();
  static kit::URLSession session;
  return session;
}

// A form POST to the token endpoint; the body holds secrets, so it travels only there.
void postToTokenEndpoint(const std::string& body, kit::URLSessionDataTask::CompletionHandler completion) {
  auto url = kit::URL::URLWithString(accountsEndpoint("/api/token").string());
  if (!url) return;
  kit::URLRequest request(std::move(*url));
  request.httpMethod = "POST";
  request.timeoutInterval = tokenRequestTimeoutSeconds;
  request.allHTTPHeaderFields = {{"Content-Type", "application/x-www-form-urlencoded"}};
  request.httpBody.assign(body.begin(), body.end());
  request.carriesSecret = true;
  tokenSession().dataTaskWithRequest(std::move(request), std::move(completion))->resume();
}

void holdTokens(const SpotifyRequestTokenJSON& tokens) {
  accessToken.store(tokens.access_token);
  refreshToken.store(tokens.refresh_token);
  saveWebAPITokens(tokens.access_token, tokens.refresh_token);
  webAPIConnected = true;
}

// The status is not looked at: the service's error answers do not decode.
void handleAccessTokenResponse(Body body, Response, Error error) {
  if (error || !body) return;
  const auto tokens = kit::decodeJSON<SpotifyRequestTokenJSON>(*body);
  if (!tokens) return;
  holdTokens(*tokens);
  kit::NotificationCenter::defaultCenter().postNotificationName(spotifyConnectionStatusChangeNotification);
}

void handleTokenRefreshResponse(Body body, Response response, Error error) {
  if (error) return;
  const auto tokens = response && response->statusCode() == 200 && body
                          ? kit::decodeJSON<SpotifyRequestTokenJSON>(*body)
                          : std::nullopt;
  if (tokens)
    holdTokens(*tokens);
  else
    webAPIConnected = false;
}

// The Web API's answers arrive on the session's queue while other callers may ask from elsewhere:
// the throttle's test and its update are one step.
std::mutex throttleMutex;

// True when a refresh may be sent now; it then counts as sent.
bool passesThrottle() {
  std::lock_guard lock(throttleMutex);
  const double now = kit::Date::now().timeIntervalSince1970();
  const auto last = lastTokenRefreshTime.load();
  if (!isFirstTokenRefresh && last && now - *last < tokenRefreshThrottleSeconds) return false;
  lastTokenRefreshTime.store(now);
  isFirstTokenRefresh = false;
  return true;
}

}  // namespace

void requestAccessToken(const std::string& code, const std::string& codeVerifier) {
  postToTokenEndpoint(accessTokenRequestBody(spotifyClientIdentifier(), codeVerifier, code),
                      handleAccessTokenResponse);
}

void refreshAccessToken() {
  if (!passesThrottle()) {
    webAPIConnected = false;
    return;
  }
  const auto token = refreshToken.load();
  if (!token) {
    webAPIConnected = false;
    return;
  }
  postToTokenEndpoint(tokenRefreshRequestBody(spotifyClientIdentifier(), *token), handleTokenRefreshResponse);
}

}  // namespace zentrel
