/*
 * Tests where the Web API tokens live: loadWebAPITokens reads the credential store first, falls
 * back to the legacy preference keys when the store holds nothing, and returns the tokens this run
 * already holds when the store is missing or locked. Each saveWebAPITokens is followed by
 * runPending before the store is read, and a save to an available store removes the legacy keys.
 * The locked case also checks that the store's state is logged once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Global/Global.h"
#include "kit/foundation/UserDefaults.h"
#include "support/WebAPIWorld.h"

namespace {

using testsupport::WebAPIWorld;

TEST(WebAPITokens, LegacyPreferencesAreReadUntilTheNextSaveMovesTheTokensToTheStore) {
  WebAPIWorld world;
  auto& defaults = kit::UserDefaults::standard();
  defaults.setString("old-access", "spotifyAccessToken");
  defaults.setString("old-refresh", "spotifyRefreshToken");
  auto tokens = zentrel::loadWebAPITokens();
  EXPECT_EQ(tokens.accessToken, "old-access");
  EXPECT_EQ(tokens.refreshToken, "old-refresh");

  zentrel::saveWebAPITokens("new-access", "new-refresh");
  // The save has effect on the next turn of the main queue, so the checks wait for it.
  world.app.time.runPending();
  EXPECT_FALSE(defaults.objectForKey("spotifyAccessToken"));
  EXPECT_FALSE(defaults.objectForKey("spotifyRefreshToken"));
  tokens = zentrel::loadWebAPITokens();
  EXPECT_EQ(tokens.accessToken, "new-access");
  EXPECT_EQ(tokens.refreshToken, "new-refresh");
  // Two entries in the store: the access and refresh tokens.
  EXPECT_EQ(world.keychain->contents().size(), 2u);
}

TEST(WebAPITokens, TheStoreWinsOverLegacyPreferences) {
  WebAPIWorld world;
  zentrel::saveWebAPITokens("stored-access", "stored-refresh");
  world.app.time.runPending();
  kit::UserDefaults::standard().setString("old-access", "spotifyAccessToken");
  EXPECT_EQ(zentrel::loadWebAPITokens().accessToken, "stored-access");
}

// A missing or locked store: the tokens serve this run and never land in the preferences.
TEST(WebAPITokens, WithoutAStoreTheTokensLiveForThisRunOnly) {
  WebAPIWorld world;
  // The store is unavailable, so the tokens come back from what this run holds.
  world.keychain->setAvailable(false);
  zentrel::accessToken.store("run-access");
  zentrel::refreshToken.store("run-refresh");
  zentrel::saveWebAPITokens("run-access", "run-refresh");
  world.app.time.runPending();
  const auto tokens = zentrel::loadWebAPITokens();
  EXPECT_EQ(tokens.accessToken, "run-access");
  EXPECT_EQ(tokens.refreshToken, "run-refresh");
  EXPECT_FALSE(kit::UserDefaults::standard().objectForKey("spotifyAccessToken"));
  EXPECT_TRUE(world.keychain->contents().empty());
}

// A locked store is said to be locked, once while it stays so, and reads as the tokens this run
// already holds rather than as no account.
TEST(WebAPITokens, ALockedStoreIsSaidOnceAndTheTokensHeldServe) {
  WebAPIWorld world;
  zentrel::saveWebAPITokens("stored-access", "stored-refresh");
  world.app.time.runPending();
  EXPECT_EQ(zentrel::loadWebAPITokens().accessToken, "stored-access");
  zentrel::accessToken.store("run-access");
  zentrel::refreshToken.store("run-refresh");

  // Locked, two loads log one line that mentions "locked", and both return the run's tokens, not
  // the stored ones.
  world.keychain->setLocked(true);
  testing::internal::CaptureStderr();
  const auto tokens = zentrel::loadWebAPITokens();
  zentrel::loadWebAPITokens();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(tokens.accessToken, "run-access");
  EXPECT_EQ(tokens.refreshToken, "run-refresh");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("locked"), std::string::npos) << log;

  world.keychain->setLocked(false);
  // Once unlocked, the stored token wins again over the run's.
  EXPECT_EQ(zentrel::loadWebAPITokens().accessToken, "stored-access");
}

}  // namespace
