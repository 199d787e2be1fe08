/*
 * Builds the authorization page, starts the browser sign-in and checks its callback before handing
 * the code on to `requestAccessToken`. It also builds the form bodies for the token endpoint. Each
 * attempt makes its own state and code verifier, and the session's completion captures both. The
 * callback is therefore compared against exactly what that attempt sent. Without a client
 * identifier, the attempt stops before any page opens, with one log line and an alert.
 */
#include "app/Global/SpotifyAuthorization.h"

#include <memory>

#include "app/Global/WebAPIEndpoints.h"
#include "kit/appkit/Alert.h"
#include "kit/foundation/Log.h"

namespace zentrel {
namespace {

constexpr std::string_view logCategory = "webapi";

// The first item of that name, or none.
const kit::URLQueryItem* firstItemNamed(const std::vector<kit::URLQueryItem>& items, std::string_view name) {
  // Only the first item of a name is looked at: a callback that repeats "state" or "code" is
  // judged by its first one.
  for (const auto& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

void reportMissingClientIdentifier() {
  kit::logMessage(logCategory,
                  "cannot connect the streaming account: this build has no client identifier (ZENTREL_CLIENT_ID)",
                  kit::LogLevel::error);
  kit::Alert alert;
  alert.messageText = "Spotify Cannot Be Connected";
  alert.informativeText = "This build of Zentrel has no client identifier (build setting ZENTREL_CLIENT_ID).";
  alert.runModal();
}

}  // namespace

std::string spotifyAuthorizationURL(const std::string& clientIdentifier, const std::string& state,
                                    const std::string& codeChallenge) {
  auto url = accountsEndpoint("/authorize");
  // With "S256", the service stores the challenge as the SHA-256 of the verifier. The code
  // exchange later sends the verifier itself to prove that the same client started the attempt.
  url.queryItems = std::vector<kit::URLQueryItem>{
      {"client_id", clientIdentifier},    {"response_type", "code"}, {"redirect_uri", spotifyRedirectURI},
      {"state", state},                   {"scope", spotifyScope},   {"code_challenge_method", "S256"},
      {"code_challenge", codeChallenge},
  };
  return url.string();
}

void startSpotifyAuthorization() {
  const auto clientIdentifier = spotifyClientIdentifier();
  if (clientIdentifier.empty()) {
    reportMissingClientIdentifier();
    return;
  }
  // The state is kept as a query item, so its optional value compares directly with the one the
  // callback carries. It has 16 characters from the 62-character alphabet.
  const kit::URLQueryItem state{"state", randomString(16, stateAlphabet)};
  const auto verifier = makeCodeVerifier();
  const auto url = spotifyAuthorizationURL(clientIdentifier, *state.value, makeCodeChallenge(verifier));
  auto session = std::make_shared<kit::WebAuthenticationSession>(
      url, spotifyCallbackURLScheme,
      [state, verifier](std::optional<std::string> callbackURL, std::optional<kit::WebAuthenticationSessionError> error) {
        handleAuthorizationCallback(std::move(callbackURL), error, state, verifier);
      });
  // A failed start only logs. No alert is shown, and this attempt's verifier is dropped.
  if (!session->start())
    kit::logMessage(logCategory,
                    "cannot start the streaming service's sign-in: the URL scheme could not be registered or no "
                    "browser took the page",
                    kit::LogLevel::error);
}

void handleAuthorizationCallback(std::optional<std::string> callbackURL,
                                 std::optional<kit::WebAuthenticationSessionError> error,
                                 const kit::URLQueryItem& sentState, const std::string& codeVerifier) {
  // A cancelled or failed session ends the attempt without a message.
  if (error || !callbackURL) return;
  const auto components = kit::URLComponents::fromString(*callbackURL);
  const std::vector<kit::URLQueryItem> noItems;
  // An unparsable callback, or one without a query, gives an empty list. The state check below
  // then fails, because none never equals the sent value.
  const auto& items = components && components->queryItems ? *components->queryItems : noItems;
  // Only an "error" item with a value stops here; a bare "error" name is ignored.
  if (const auto* failure = firstItemNamed(items, "error"); failure && failure->value) return;
  const auto* receivedState = firstItemNamed(items, "state");
  const auto receivedValue = receivedState ? receivedState->value : std::nullopt;
  // Optionals compare here: a missing state, or a different value, ends the attempt before any
  // code is used.
  if (receivedValue != sentState.value) return;
  const auto* code = firstItemNamed(items, "code");
  // A "code" item without a value ends the attempt.
  if (!code || !code->value) return;
  requestAccessToken(*code->value, codeVerifier);
}

std::string accessTokenRequestBody(const std::string& clientIdentifier, const std::string& codeVerifier,
                                   const std::string& code) {
  using kit::percentEncodedQueryComponent;
  return "client_id=" + percentEncodedQueryComponent(clientIdentifier) +
         "&code_verifier=" + percentEncodedQueryComponent(codeVerifier) +
         "&grant_type=authorization_code&code=" + percentEncodedQueryComponent(code) +
         "&redirect_uri=" + spotifyCallbackURLScheme + "://" + "spotifyCallbackZV";
}

std::string tokenRefreshRequestBody(const std::string& clientIdentifier, const std::string& refreshToken) {
  using kit::percentEncodedQueryComponent;
  // A refresh sends only the client identifier and the refresh token: no verifier and no redirect
  // URI.
  return "client_id=" + percentEncodedQueryComponent(clientIdentifier) +
         "&grant_type=refresh_token&refresh_token=" + percentEncodedQueryComponent(refreshToken);
}

}  // namespace zentrel
