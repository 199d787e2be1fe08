#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/URLComponents.h"
#include "kit/services/WebAuthenticationSession.h"

// Connecting the streaming account: OAuth 2.0 authorization code with PKCE (S256) through the
// user's browser, and the token endpoint's two requests. Codes, verifiers and tokens are secrets:
// none of them reaches a log, a message, the preferences or a process's arguments.
namespace zentrel {

inline constexpr const char* spotifyCallbackURLScheme = "com.morvane.Zentrel";
inline constexpr const char* spotifyRedirectURI = "com.morvane.Zentrel://spotifyCallbackZV";
inline constexpr const char* spotifyScope = "user-read-playback-state user-library-read user-library-modify";
inline constexpr std::string_view stateAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// At most one refresh is sent in any such span.
inline constexpr double tokenRefreshThrottleSeconds = 3.0;
inline constexpr double tokenRequestTimeoutSeconds = 60;

// `count` characters drawn uniformly from `alphabet` by the secure random source.
std::string randomString(std::size_t count, std::string_view alphabet);
// 32 secure random bytes in base64url without padding: 43 characters.
std::string makeCodeVerifier();
// base64url(SHA-256(verifier)) without padding: 43 characters.
std::string makeCodeChallenge(const std::string& verifier);

// The authorization page of one attempt.
std::string spotifyAuthorizationURL(const std::string& clientIdentifier, const std::string& state,
                                    const std::string& codeChallenge);

// The settings window's Connect button: opens the authorization page in the user's browser and
// returns at once; the attempt completes when the browser comes back through the program's URL
// scheme. A new attempt ends the pending one. Without a client identifier in the build it only
// says so (one log line and an alert). Main thread.
void startSpotifyAuthorization();

// The end of one attempt; it goes on to the code exchange only for a callback that carries this
// attempt's state and a code, and without an error.
void handleAuthorizationCallback(std::optional<std::string> callbackURL,
                                 std::optional<kit::WebAuthenticationSessionError> error,
                                 const kit::URLQueryItem& sentState, const std::string& codeVerifier);

// The code exchange; on success the tokens are held, stored, the connection counts as working and
// "Spotify Connection Status Change" is posted.
void requestAccessToken(const std::string& code, const std::string& codeVerifier);

// The form bodies of the token endpoint. Each value is percent-encoded: the service's own values
// (letters, digits, "-", "_", ".") come out as they are, and no value can add a parameter.
std::string accessTokenRequestBody(const std::string& clientIdentifier, const std::string& codeVerifier,
                                   const std::string& code);
std::string tokenRefreshRequestBody(const std::string& clientIdentifier, const std::string& refreshToken);

}  // namespace zentrel
