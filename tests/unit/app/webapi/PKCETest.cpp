/*
 * Checks the code verifier, code challenge and random string helpers. It checks the challenge of a
 * known verifier, and that 200 verifiers and their challenges are all 43 base64url characters and
 * all distinct. It also checks that random strings have the asked length and use only the given
 * alphabet.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Global/SpotifyAuthorization.h"

namespace {

constexpr std::string_view base64URLAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool onlyFrom(const std::string& text, std::string_view alphabet) {
  // True when every character of text is in the alphabet; an empty text passes.
  return text.find_first_not_of(alphabet) == std::string::npos;
}

// The worked example of RFC 7636, appendix B.
TEST(PKCE, ChallengeOfTheStandardsExample) {
  EXPECT_EQ(zentrel::makeCodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(PKCE, VerifiersAndChallengesAre43Base64URLCharacters) {
  std::set<std::string> verifiers;
  for (int i = 0; i < 200; ++i) {
    const auto verifier = zentrel::makeCodeVerifier();
    const auto challenge = zentrel::makeCodeChallenge(verifier);
    ASSERT_EQ(verifier.size(), 43u);
    ASSERT_EQ(challenge.size(), 43u);
    ASSERT_TRUE(onlyFrom(verifier, base64URLAlphabet)) << verifier;
    ASSERT_TRUE(onlyFrom(challenge, base64URLAlphabet)) << challenge;
    verifiers.insert(verifier);
  }
  // All 200 verifiers were distinct, since the set would be smaller otherwise.
  EXPECT_EQ(verifiers.size(), 200u);
}

TEST(PKCE, RandomStringsTakeTheirCountFromTheAlphabet) {
  EXPECT_EQ(zentrel::randomString(0, zentrel::stateAlphabet), "");
  // A one-character alphabet makes the output fully predictable: five times "a".
  EXPECT_EQ(zentrel::randomString(5, "a"), "aaaaa");
  const auto first = zentrel::randomString(16, zentrel::stateAlphabet);
  EXPECT_EQ(first.size(), 16u);
  EXPECT_TRUE(onlyFrom(first, zentrel::stateAlphabet));
  EXPECT_NE(first, zentrel::randomString(16, zentrel::stateAlphabet));
}

}  // namespace
