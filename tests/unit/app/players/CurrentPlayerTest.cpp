/*
 * Tests that zentrel::currentPlayer derives the player from which player apps the workspace
 * reports running and from the "preferredPlayer" user default. The preference decides only when
 * both apps run, and Spotify is chosen when none is set. Nothing is remembered between calls. A
 * preference naming neither player is returned as it stands, and the other player functions then
 * send nothing and give their empty answers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlayerWorld.h"
#include "kit/foundation/UserDefaults.h"

namespace playertests {
namespace {

// The table shows the preference matters only when both apps run. With both running and no
// preference, Spotify wins.
TEST(CurrentPlayer, FollowsTheRunningPlayersAndThePreference) {
  static const struct {
    const char* name;
    bool spotifyRuns;
    bool musicRuns;
    std::optional<std::string> preferredPlayer;
    std::string expected;
  } cases[] = {
      {"neither runs", false, false, std::nullopt, noPlayer},
      {"neither runs, whatever the preference", false, false, appleMusic, noPlayer},
      {"only Spotify runs, preference ignored", true, false, appleMusic, spotify},
      {"only Music runs, preference ignored", false, true, spotify, appleMusic},
      {"both run, no preference", true, true, std::nullopt, spotify},
      {"both run, Music preferred", true, true, appleMusic, appleMusic},
      {"both run, Spotify preferred", true, true, spotify, spotify},
      // Never written by the program; taken as it stands, which makes every player function idle.
      {"both run, foreign preference", true, true, "Radio", "Radio"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // A new AppWorld for each row starts with neither app running.
    testsupport::AppWorld world;
    if (row.spotifyRuns) world.workspace.setRunning(zentrel::spotifyBundleIdentifier);
    if (row.musicRuns) world.workspace.setRunning(zentrel::musicBundleIdentifier);
    // The default is written only for rows that carry a preference.
    if (row.preferredPlayer) kit::UserDefaults::standard().setString(*row.preferredPlayer, "preferredPlayer");
    EXPECT_EQ(zentrel::currentPlayer(), row.expected);
  }
}

// Launching and quitting apps between calls changes the next answer, so the player is never
// cached.
TEST(CurrentPlayer, IsDecidedAgainAtEveryCall) {
  testsupport::AppWorld world;
  world.workspace.launch(zentrel::spotifyBundleIdentifier);
  world.workspace.launch(zentrel::musicBundleIdentifier);
  kit::UserDefaults::standard().setString(appleMusic, "preferredPlayer");
  EXPECT_EQ(zentrel::currentPlayer(), appleMusic);

  world.workspace.quit(zentrel::musicBundleIdentifier);
  // Music, the preferred player, has quit, so the still-running Spotify takes over.
  EXPECT_EQ(zentrel::currentPlayer(), spotify);

  world.workspace.quit(zentrel::spotifyBundleIdentifier);
  EXPECT_EQ(zentrel::currentPlayer(), noPlayer);
}

TEST(CurrentPlayer, AForeignPreferenceActsAsNoPlayer) {
  // Spotify and Music both run, and both have state answers ready, so only the "Radio" preference
  // can explain the silence.
  PlayerWorld desk(spotify);
  auto& script = desk.script;
  desk.world.workspace.setRunning(zentrel::musicBundleIdentifier);
  kit::UserDefaults::standard().setString("Radio", "preferredPlayer");
  script.answers["getSpotifyPlayerStateAS"] = kit::ScriptValue::text("Playing");
  script.answers["getAppleMusicPlayerStateAS"] = kit::ScriptValue::text("Playing");

  zentrel::playPause();
  EXPECT_EQ(zentrel::playerState(), "");
  EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());

  // Not even a state query is sent for the unknown player.
  EXPECT_TRUE(script.sent.empty());
}

}  // namespace
}  // namespace playertests
