/*
 * Makes the random strings and the code verifier and challenge of a PKCE authorization, encoding
 * with URL-safe Base64.
 */
#include "app/Global/SpotifyAuthorization.h"
#include "kit/foundation/Base64.h"
#include "kit/security/SHA256.h"
#include "kit/security/SecureRandom.h"

namespace zentrel {

std::string randomString(std::size_t count, std::string_view alphabet) {
  std::string text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    text += alphabet[kit::SecureRandom::uniform(static_cast<std::uint32_t>(alphabet.size()))];
  return text;
}

std::string makeCodeVerifier() { return kit::Base64::encodeURL(kit::SecureRandom::bytes(32)); }

// The challenge hashes the verifier's own text, so the verifier must be kept for the token
// exchange.
std::string makeCodeChallenge(const std::string& verifier) {
  return kit::Base64::encodeURL(kit::SHA256::hash(verifier));
}

}  // namespace zentrel
