#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Global/Global.h"
#include "kit/foundation/NotificationCenter.h"
#include "support/WebAPIWorld.h"

namespace {

using testsupport::WebAPIWorld;

constexpr const char* lockedLine =
    "zentrel webapi: the Secret Service's store is locked: the account is read once it is unlocked\n";

// The Authorization header of each connection check sent.
std::vector<std::string> connectionChecks(const WebAPIWorld& world) {
  std::vector<std::string> sent;
  for (const auto& request : world.requestsTo(WebAPIWorld::playerURL))
    for (const auto& [name, value] : request.allHTTPHeaderFields)
      if (name == "Authorization") sent.push_back(value);
  return sent;
}

// The account stored by an earlier run, behind a store that is locked when the program starts.
TEST(LockedStore, TheAccountIsReadAtTheUnlockWithoutARestart) {
  enum class Unlock { announced, foundByTheNextRead };
  static const struct {
    const char* name;
    Unlock unlock;
    std::optional<std::string> signedInMeanwhile;
    std::vector<std::string> checksAfterUnlock;
  } cases[] = {
      {"the store announces the unlock", Unlock::announced, std::nullopt, {"Bearer stored-access"}},
      // The settings window's tab reads the tokens: the store says nothing of its unlock.
      {"the next read finds the items", Unlock::foundByTheNextRead, std::nullopt, {"Bearer stored-access"}},
      // Tokens got while the store was locked may be newer than the stored ones.
      {"a sign-in meanwhile keeps its tokens", Unlock::announced, "signed-in-access", {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    WebAPIWorld world;
    zentrel::saveWebAPITokens("stored-access", "stored-refresh");
    world.app.time.runPending();
    world.keychain->setLocked(true);

    testing::internal::CaptureStderr();
    auto delegate = std::make_shared<zentrel::AppDelegate>();
    delegate->setUpAtLaunch();
    world.settle();
    world.app.time.runFor(5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), lockedLine);
    EXPECT_TRUE(connectionChecks(world).empty());
    EXPECT_FALSE(zentrel::accessToken.load());

    if (row.signedInMeanwhile) zentrel::accessToken.store(row.signedInMeanwhile);
    world.web.script(WebAPIWorld::playerURL, testsupport::ScriptedTransport::answer(WebAPIWorld::playerURL, 204, ""));
    int announced = 0;
    const auto token = kit::NotificationCenter::defaultCenter().addObserverForName(
        zentrel::spotifyConnectionStatusChangeNotification, nullptr, [&announced](const auto&) { ++announced; });
    if (row.unlock == Unlock::announced) {
      world.keychain->unlock();
    } else {
      world.keychain->setLocked(false);
      zentrel::loadWebAPITokens();
    }
    world.settle();
    kit::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(connectionChecks(world), row.checksAfterUnlock);
    // The shown surfaces hear of the connection, as they do of a sign-in.
    EXPECT_EQ(announced, row.checksAfterUnlock.empty() ? 0 : 1);
    EXPECT_EQ(zentrel::accessToken.load(), row.signedInMeanwhile.value_or("stored-access"));
    if (!row.signedInMeanwhile) {
      EXPECT_EQ(zentrel::refreshToken.load(), "stored-refresh");
    }
  }
}

}  // namespace
