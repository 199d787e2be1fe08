/*
 * Tests that each player command sends exactly one handler, the current player's, by checking the
 * recorded sends against a table. Each command makes one script instance, and that instance is
 * gone once the command returns. With no player, or with the script class unregistered, nothing is
 * sent. A position travels as the shortest decimal that reads back as the same double, always with
 * a fraction and never in exponent form. A volume travels as a plain integer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerWorld.h"

namespace playertests {
namespace {

using Send = testsupport::ScriptedHandlers::Send;

// One command with the single send expected for each player. A send is a handler name plus its
// text arguments.
struct CommandRow {
  const char* name;
  std::function<void()> command;
  Send toSpotify;
  Send toAppleMusic;
};

// Built once and shared by both command tests. Handlers that take an argument end in ':' and carry
// one text argument, for example 90 seconds sent as "90.0".
const std::vector<CommandRow>& commandRows() {
  static const std::vector<CommandRow> rows = {
      {"playPause", zentrel::playPause, {"playPauseSpotifyTrackAS", {}}, {"playPauseAppleMusicTrackAS", {}}},
      {"playPreviousTrack",
       zentrel::playPreviousTrack,
       {"playPreviousSpotifyTrackAS", {}},
       {"playPreviousAppleMusicTrackAS", {}}},
      {"playNextTrack", zentrel::playNextTrack, {"playNextSpotifyTrackAS", {}}, {"playNextAppleMusicTrackAS", {}}},
      {"toggleShuffle", zentrel::toggleShuffle, {"toggleSpotifyShuffleAS", {}}, {"toggleAppleMusicShuffleAS", {}}},
      {"cycleRepeat", zentrel::cycleRepeat, {"cycleSpotifyRepeatAS", {}}, {"cycleAppleMusicRepeatAS", {}}},
      {"setTrackPosition",
       [] { zentrel::setTrackPosition(90); },
       {"setSpotifyTrackProgressAS:", {"90.0"}},
       {"setAppleMusicTrackProgressAS:", {"90.0"}}},
      {"setPlayerVolume",
       [] { zentrel::setPlayerVolume(35); },
       {"setSpotifyPlayerVolAS:", {"35"}},
       {"setAppleMusicPlayerVolAS:", {"35"}}},
  };
  return rows;
}

TEST(PlayerCommands, SendTheCurrentPlayersHandlerOnce) {
  // Every command is tried with each player in turn.
  for (const auto& row : commandRows()) {
    for (const auto* player : {spotify, appleMusic}) {
      SCOPED_TRACE(std::string(row.name) + " to " + player);
      PlayerWorld desk(player);
      const auto& script = desk.script;

      row.command();

      // Exactly one send, to the running player's handler, and nothing to the other player.
      EXPECT_EQ(script.sent, std::vector<Send>{player == spotify ? row.toSpotify : row.toAppleMusic});
      // A fresh instance for the send, gone once the command returns.
      EXPECT_EQ(script.instancesMade, 1);
      EXPECT_EQ(script.liveInstances, 0);
    }
  }
}

TEST(PlayerCommands, SendNothingWithoutAPlayerOrWithoutTheScriptClass) {
  for (const auto& row : commandRows()) {
    SCOPED_TRACE(row.name);
    {
      // Each PlayerWorld lives in its own block, so one desktop is torn down before the next is
      // made.
      PlayerWorld desk(noPlayer);
      row.command();
      EXPECT_TRUE(desk.script.sent.empty()) << "no player runs";
    }
    {
      PlayerWorld desk(spotify);
      // Spotify runs, but the script class is gone.
      desk.script.unregister();
      row.command();
      EXPECT_TRUE(desk.script.sent.empty()) << "no script class";
    }
  }
}

// 1.0/3 gives "0.3333333333333333", and whole numbers keep a ".0". Very small and very large
// values are written out in full.
TEST(PlayerCommands, PositionTravelsAsTheShortestDecimalWithAFraction) {
  static const struct {
    double seconds;
    const char* expected;
  } cases[] = {
      {90, "90.0"},
      {83.5, "83.5"},
      {120, "120.0"},
      {0, "0.0"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {212.00000000000003, "212.00000000000003"},
      // Never in exponent form, which the script would not read as seconds.
      {1e-7, "0.0000001"},
      {1e21, "1000000000000000000000.0"},
      {-2.5, "-2.5"},
  };
  PlayerWorld desk(spotify);
  auto& script = desk.script;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.expected);
    script.sent.clear();
    zentrel::setTrackPosition(row.seconds);
    ASSERT_EQ(script.sent.size(), 1u);
    EXPECT_EQ(script.sent[0].arguments, std::vector<std::string>{row.expected});
    // Parsing the text back must give the very same double, so no precision is lost on the way.
    EXPECT_EQ(std::stod(row.expected), row.seconds) << "reads back as the same double";
  }
}

TEST(PlayerCommands, VolumeTravelsAsPlainDecimal) {
  static const struct {
    std::int64_t volume;
    const char* expected;
  } cases[] = {{35, "35"}, {0, "0"}, {100, "100"}, {-5, "-5"}};
  PlayerWorld desk(appleMusic);
  auto& script = desk.script;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.expected);
    script.sent.clear();
    zentrel::setPlayerVolume(row.volume);
    ASSERT_EQ(script.sent.size(), 1u);
    EXPECT_EQ(script.sent[0].arguments, std::vector<std::string>{row.expected});
  }
}

// sendPlayerHandler sends the named handler as given. It returns an answer, here none, when the
// handler is sent, and no value at all without the script class.
TEST(PlayerCommands, TheLovedToggleIsSentAsCallersAsk) {
  PlayerWorld desk(appleMusic);
  auto& script = desk.script;
  const auto answer = zentrel::sendPlayerHandler(zentrel::toggleAppleMusicCurrentTrackLovedHandler);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->isNone());
  EXPECT_EQ(script.sent, (std::vector<Send>{{"toggleAppleMusicCurrentTrackLovedAS", {}}}));
  EXPECT_EQ(script.liveInstances, 0);

  script.unregister();
  EXPECT_FALSE(zentrel::sendPlayerHandler(zentrel::toggleAppleMusicCurrentTrackLovedHandler).has_value());
}

}  // namespace
}  // namespace playertests
