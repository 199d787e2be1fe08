/*
 * Tests the player queries: each sends its one getter handler to the current player, and its
 * answer is converted to the query's result type. Empty results cover three cases: no player, no
 * script class, and no answer. The loved query always goes to Music. Several answers are checked
 * for how they are converted: position, volume, flags and texts. Each row gets a fresh
 * PlayerWorld, so no answers set for one row reach another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PlayerWorld.h"

namespace playertests {
namespace {

using kit::ScriptValue;

// Each query sends exactly one handler, the running player's, and no script instance outlives the
// call.
TEST(PlayerQueries, AskTheCurrentPlayersHandler) {
  static const struct {
    const char* name;
    std::function<void()> ask;
    const char* spotifyHandler;
    const char* musicHandler;
  } cases[] = {
      {"currentTrackInfo", [] { zentrel::currentTrackInfo(); }, "getSpotifyCurrentTrackInfoAS",
       "getAppleMusicCurrentTrackInfoAS"},
      {"currentTrackPosition", [] { zentrel::currentTrackPosition(); }, "getSpotifyCurrentTrackProgressAS",
       "getAppleMusicCurrentTrackProgressAS"},
      {"playerState", [] { zentrel::playerState(); }, "getSpotifyPlayerStateAS", "getAppleMusicPlayerStateAS"},
      {"isShuffleOn", [] { zentrel::isShuffleOn(); }, "getSpotifyShuffleStateAS", "getAppleMusicShuffleStateAS"},
      {"repeatState", [] { zentrel::repeatState(); }, "getSpotifyRepeatStateAS", "getAppleMusicRepeatStateAS"},
      {"playerVolume", [] { zentrel::playerVolume(); }, "getSpotifyPlayerVolAS", "getAppleMusicPlayerVolAS"},
      // The Music app's own question goes out whoever plays.
      {"isCurrentTrackLoved", [] { zentrel::isCurrentTrackLoved(); }, "getAppleMusicCurrentTrackLovedAS",
       "getAppleMusicCurrentTrackLovedAS"},
  };
  for (const auto& row : cases) {
    for (const auto* player : {spotify, appleMusic}) {
      SCOPED_TRACE(std::string(row.name) + " of " + player);
      PlayerWorld desk(player);
      row.ask();
      EXPECT_EQ(desk.script.sent, (std::vector<testsupport::ScriptedHandlers::Send>{
                                      {player == spotify ? row.spotifyHandler : row.musicHandler, {}}}));
      EXPECT_EQ(desk.script.liveInstances, 0);
    }
  }
}

// Every question, its result written as one text so that one table holds them all, and what it
// gives back without a player, without the script class, and without an answer.
struct Question {
  // Used only in SCOPED_TRACE to identify the question.
  const char* name;
  // Runs the query and writes its result as text, so one table can compare results of every type.
  std::function<std::string()> ask;
  // The expected text when no player runs.
  const char* noPlayer;
  // The expected text when the script class is unregistered.
  const char* noScriptClass;
  // The expected text when Music runs but no answer has been scripted.
  const char* noAnswer;
};

// Spells a flag as text for comparison.
std::string yesNo(bool value) { return value ? "true" : "false"; }

const std::vector<Question>& questions() {
  static const std::vector<Question> all = {
      {"currentTrackPosition", [] { return std::to_string(zentrel::currentTrackPosition()); }, "0.000000", "0.000000",
       "0.000000"},
      {"playerState", [] { return zentrel::playerState(); }, "", "", ""},
      {"isCurrentTrackLoved", [] { return yesNo(zentrel::isCurrentTrackLoved()); }, "false", "false", "false"},
      {"isShuffleOn", [] { return yesNo(zentrel::isShuffleOn()); }, "false", "false", "false"},
      // Only the missing script class reads as repeat "off".
      {"repeatState", [] { return zentrel::repeatState(); }, "", "off", ""},
      {"playerVolume", [] { return std::to_string(zentrel::playerVolume()); }, "0", "0", "0"},
  };
  return all;
}

TEST(PlayerQueries, EmptyAnswersWithoutAPlayerAScriptClassOrAnAnswer) {
  for (const auto& question : questions()) {
    SCOPED_TRACE(question.name);
    {
      PlayerWorld desk(noPlayer);
      EXPECT_EQ(question.ask(), question.noPlayer) << "no player";
    }
    // Without the script class, the result is the same whether or not a player runs.
    for (const auto* player : {noPlayer, spotify}) {
      PlayerWorld desk(player);
      desk.script.unregister();
      EXPECT_EQ(question.ask(), question.noScriptClass) << "no script class, player " << player;
    }
    {
      // Music runs, but its handlers have no scripted answer.
      PlayerWorld desk(appleMusic);
      EXPECT_EQ(question.ask(), question.noAnswer) << "no answer";
    }
  }
}

TEST(PlayerQueries, NoPlayerSendsNothingButTheLovedQuestion) {
  PlayerWorld desk(noPlayer);
  for (const auto& question : questions()) question.ask();
  // Only the loved question goes out with no player; every other question sends nothing.
  EXPECT_EQ(desk.script.sentHandlers(), std::vector<std::string>{"getAppleMusicCurrentTrackLovedAS"});
}

// A number is taken as it is. A text counts only if it is wholly a decimal number, so a unit, a
// leading space or "nan" gives 0. Booleans, lists and no answer also give 0.
TEST(PlayerQueries, PositionReadsNumbersAndDecimalTexts) {
  static const struct {
    const char* name;
    ScriptValue answer;
    double expected;
  } cases[] = {
      {"number", ScriptValue::number(83.5), 83.5},
      {"decimal text", ScriptValue::text("83.5"), 83.5},
      {"whole text", ScriptValue::text("12"), 12},
      {"text with a unit", ScriptValue::text("83.5 s"), 0},
      {"text with spaces", ScriptValue::text(" 83.5"), 0},
      {"empty text", ScriptValue::text(""), 0},
      {"not a number", ScriptValue::text("nan"), 0},
      {"boolean", ScriptValue::boolean(true), 0},
      {"list", ScriptValue::list({ScriptValue::number(3)}), 0},
      {"nothing", ScriptValue(), 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    PlayerWorld desk(spotify);
    desk.script.answers["getSpotifyCurrentTrackProgressAS"] = row.answer;
    EXPECT_EQ(zentrel::currentTrackPosition(), row.expected);
  }
}

// A fraction is cut toward zero, so 35.9 gives 35, and a text of digits is accepted. 1e12 is held
// at 2147483647, the largest 32-bit integer.
TEST(PlayerQueries, VolumeReadsAThirtyTwoBitInteger) {
  static const struct {
    const char* name;
    ScriptValue answer;
    std::int64_t expected;
  } cases[] = {
      {"whole number", ScriptValue::number(35), 35},
      {"fraction dropped", ScriptValue::number(35.9), 35},
      {"negative", ScriptValue::number(-1), -1},
      {"text holding a number", ScriptValue::text("35"), 35},
      // Out of range for the script's integer: held at its limit rather than wrapped.
      {"too large", ScriptValue::number(1e12), 2147483647},
      {"text", ScriptValue::text("loud"), 0},
      {"nothing", ScriptValue(), 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    PlayerWorld desk(appleMusic);
    desk.script.answers["getAppleMusicPlayerVolAS"] = row.answer;
    EXPECT_EQ(zentrel::playerVolume(), row.expected);
  }
}

// Only boolean true or the number 1 count. The number 2 and the texts "true" and "1" all read as
// false.
TEST(PlayerQueries, FlagsAreTrueOnlyWhenEqualToTheNumberOne) {
  static const struct {
    const char* name;
    ScriptValue answer;
    bool expected;
  } cases[] = {
      {"boolean true", ScriptValue::boolean(true), true},
      {"number 1", ScriptValue::number(1), true},
      {"boolean false", ScriptValue::boolean(false), false},
      {"number 0", ScriptValue::number(0), false},
      {"number 2", ScriptValue::number(2), false},
      {"text true", ScriptValue::text("true"), false},
      {"text 1", ScriptValue::text("1"), false},
      {"nothing", ScriptValue(), false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    PlayerWorld desk(appleMusic);
    desk.script.answers["getAppleMusicCurrentTrackLovedAS"] = row.answer;
    // The same answer goes to both flags, so both must convert alike.
    desk.script.answers["getAppleMusicShuffleStateAS"] = row.answer;
    EXPECT_EQ(zentrel::isCurrentTrackLoved(), row.expected) << "loved";
    EXPECT_EQ(zentrel::isShuffleOn(), row.expected) << "shuffle";
  }
}

// Only a text answer is returned, unchanged. Any other kind gives "", even though a missing script
// class makes repeatState "off".
TEST(PlayerQueries, TextsAreTakenAsTheyStand) {
  static const struct {
    const char* name;
    ScriptValue answer;
    const char* expected;
  } cases[] = {
      {"text", ScriptValue::text("Playing"), "Playing"},
      {"empty text", ScriptValue::text(""), ""},
      {"number", ScriptValue::number(1), ""},
      {"boolean", ScriptValue::boolean(true), ""},
      {"nothing", ScriptValue(), ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    PlayerWorld desk(spotify);
    desk.script.answers["getSpotifyPlayerStateAS"] = row.answer;
    desk.script.answers["getSpotifyRepeatStateAS"] = row.answer;
    EXPECT_EQ(zentrel::playerState(), row.expected) << "state";
    EXPECT_EQ(zentrel::repeatState(), row.expected) << "repeat";
  }
}

}  // namespace
}  // namespace playertests
