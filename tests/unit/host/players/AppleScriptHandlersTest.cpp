/*
 * Tests the table of named script handlers that answer questions about two media players and drive
 * them, using a `PlayerCache` fed by a fake MPRIS transport. The fixture stores a player's
 * properties on the fake, announces the player to the cache and answers its first read. Each send
 * then builds a fresh `AppleScriptHandlers` with a cover loader that records every URL asked for.
 * Questions are expected to come from the cache with no transport traffic. Commands are checked as
 * the text lines the fake logs per bus. Further cases cover missing and out-of-range values, a
 * bundle not set running, a player that never answered and an unknown handler name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "host/players/model/AppleScriptHandlers.h"
#include "host/players/model/PlayerHandlers.h"
#include "support/FakeWorkspace.h"
#include "support/VirtualTime.h"
#include "unit/host/players/FakeMprisTransport.h"

namespace {

using kit::ScriptValue;
using nlohmann::json;
using zentrel::host::AppleScriptHandlers;

// FakeWorkspace names each running player's bus after its bundle identifier.
constexpr const char* spotifyBus = "com.spotify.client";
constexpr const char* musicBus = "com.apple.Music";

// Microseconds throughout: Position 83500000 is 83.5 s, and the length of 241500000 is 241.5 s,
// reported as 241500 ms by one player's handler and 241.5 s by the other's.
const json playing = json::parse(R"({
  "PlaybackStatus": "Playing", "LoopStatus": "Playlist", "Shuffle": true, "Volume": 0.456, "Position": 83500000,
  "Metadata": {
    "mpris:trackid": "/io/mpv/playlist/3", "mpris:length": 241500000,
    "xesam:title": "Title", "xesam:artist": ["Artist"], "xesam:album": "Album",
    "mpris:artUrl": "https://open.spotify.com/image/ab67616d0000b273"
  }
})");

// As the streaming client reports itself: no Position, no Volume, its track URI as a text.
const json streamingQuirks = json::parse(R"({
  "PlaybackStatus": "Paused",
  "Metadata": {"mpris:trackid": "spotify:track:4uLU", "mpris:length": 1000000, "xesam:title": "T"}
})");

// Each test starts from an empty cache, an empty call log and no running bundles.
class AppleScriptHandlersTest : public ::testing::Test {
 protected:
  // The player has appeared and answered its first reading with `properties` (none: it did not
  // answer).
  void appear(const std::string& busName, std::optional<json> properties) {
    // The properties are stored before `playerAppeared`, so the read it starts finds them when
    // `answerReads` delivers it; without them that read stays unanswered.
    if (properties) transport.players[busName] = *properties;
    cache->playerAppeared(busName);
    transport.answerReads();
  }

  // A new cache over the same transport, with the fake's players and call log cleared, so each
  // table row begins with no player known.
  void forgetPlayers() {
    cache = std::make_unique<zentrel::host::PlayerCache>(transport, [](const std::string&) {});
    transport.players.clear();
    transport.calls.clear();
  }

  ScriptValue send(const std::string& handler, std::vector<std::string> arguments = {}) {
    // A new handlers object per send over the current cache. Only the one file URL yields bytes
    // and every other URL yields none, while each URL asked for is recorded.
    AppleScriptHandlers handlers(transport, *cache, [this](const std::string& url) -> std::optional<ScriptValue::Data> {
      coverRequests.push_back(url);
      if (url == "file:///covers/a.png") return ScriptValue::Data{0x89, 'P', 'N', 'G'};
      return std::nullopt;
    });
    return handlers.send(handler, arguments);
  }

  testsupport::VirtualTime time;
  testsupport::FakeWorkspace workspace;
  hosttest::FakeMprisTransport transport;
  // The cache's callback is ignored; these tests look only at answers and the transport's log.
  std::unique_ptr<zentrel::host::PlayerCache> cache =
      std::make_unique<zentrel::host::PlayerCache>(transport, [](const std::string&) {});
  std::vector<std::string> coverRequests;
};

// 30 unique names, 14 of them for the streaming client's bundle, leave 16 for the other player.
TEST_F(AppleScriptHandlersTest, TableHoldsThirtyDistinctHandlers) {
  const auto handlers = zentrel::host::playerHandlers();
  std::set<std::string_view> names;
  int spotify = 0;
  for (const auto& handler : handlers) {
    names.insert(handler.name);
    if (handler.player->bundleIdentifier == "com.spotify.client") ++spotify;
  }
  EXPECT_EQ(handlers.size(), 30u);
  EXPECT_EQ(names.size(), 30u);
  EXPECT_EQ(spotify, 14);
}

// The second player differs only in its art, a file URL its loader can read, and in LoopStatus
// "Track", which reads as "one" where "Playlist" reads as "all".
TEST_F(AppleScriptHandlersTest, QuestionsAnswerFromThePlayerProperties) {
  workspace.setRunning(spotifyBus);
  workspace.setRunning(musicBus);
  auto music = playing;
  music["Metadata"]["mpris:artUrl"] = "file:///covers/a.png";
  music["LoopStatus"] = "Track";
  appear(spotifyBus, playing);
  appear(musicBus, music);

  static const struct {
    const char* handler;
    ScriptValue expected;
  } cases[] = {
      // Durations: milliseconds from the streaming client, seconds from the Music app.
      {"getSpotifyCurrentTrackInfoAS",
       ScriptValue::list({ScriptValue::text("Title"), ScriptValue::text("Artist"), ScriptValue::text("Album"),
                          ScriptValue::number(241500.0)})},
      {"getAppleMusicCurrentTrackInfoAS",
       ScriptValue::list({ScriptValue::text("Title"), ScriptValue::text("Artist"), ScriptValue::text("Album"),
                          ScriptValue::number(241.5)})},
      {"getSpotifyCurrentTrackProgressAS", ScriptValue::number(83.5)},
      {"getAppleMusicCurrentTrackProgressAS", ScriptValue::number(83.5)},
      {"getSpotifyPlayerStateAS", ScriptValue::text("Playing")},
      {"getAppleMusicPlayerStateAS", ScriptValue::text("Playing")},
      {"getSpotifyShuffleStateAS", ScriptValue::boolean(true)},
      {"getAppleMusicShuffleStateAS", ScriptValue::boolean(true)},
      {"getSpotifyRepeatStateAS", ScriptValue::text("all")},
      {"getAppleMusicRepeatStateAS", ScriptValue::text("one")},
      // 0.456 is 45.6 %: rounded to the nearest whole number.
      {"getSpotifyPlayerVolAS", ScriptValue::number(46)},
      {"getAppleMusicPlayerVolAS", ScriptValue::number(46)},
      // The old image host is rewritten to the one that serves the same id.
      {"getSpotifyCurrentTrackArtworkAS", ScriptValue::text("https://i.scdn.co/image/ab67616d0000b273")},
      {"getAppleMusicCurrentTrackArtworkAS", ScriptValue::data({0x89, 'P', 'N', 'G'})},
      // MPRIS has no loved tracks.
      {"getAppleMusicCurrentTrackLovedAS", ScriptValue::boolean(false)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.handler);
    EXPECT_EQ(send(row.handler), row.expected);
  }
  // Answered from the cache: no call, no read.
  EXPECT_TRUE(transport.calls.empty());
  EXPECT_TRUE(transport.reads.empty());
}

// A missing Position or Volume reads as 0, Shuffle as false and LoopStatus as "off". A missing
// artist, album or art reads as empty text, and the length of 1000000 µs gives 1000 ms.
TEST_F(AppleScriptHandlersTest, StreamingClientQuirksAnswerZeroAndDefaults) {
  workspace.setRunning(spotifyBus);
  appear(spotifyBus, streamingQuirks);

  static const struct {
    const char* handler;
    ScriptValue expected;
  } cases[] = {
      {"getSpotifyCurrentTrackProgressAS", ScriptValue::number(0)},
      {"getSpotifyPlayerVolAS", ScriptValue::number(0)},
      {"getSpotifyShuffleStateAS", ScriptValue::boolean(false)},
      {"getSpotifyRepeatStateAS", ScriptValue::text("off")},
      {"getSpotifyPlayerStateAS", ScriptValue::text("Paused")},
      {"getSpotifyCurrentTrackArtworkAS", ScriptValue::text("")},
      {"getSpotifyCurrentTrackInfoAS",
       ScriptValue::list(
           {ScriptValue::text("T"), ScriptValue::text(""), ScriptValue::text(""), ScriptValue::number(1000.0)})},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.handler);
    EXPECT_EQ(send(row.handler), row.expected);
  }
}

// Both players appear with the row's properties, and `expected` lists every call line logged
// across both buses. Shuffle is written as the opposite of what is cached, and unreported counts
// as off. Volume 35 becomes 0.35 and is clamped to [0, 1]. A seek or volume argument that does not
// parse as required makes no call.
TEST_F(AppleScriptHandlersTest, CommandsDriveThePlayer) {
  static const struct {
    const char* name;
    const char* handler;
    std::vector<std::string> arguments;
    json properties;
    std::vector<std::string> expected;
  } cases[] = {
      {"play/pause", "playPauseAppleMusicTrackAS", {}, playing, {"PlayPause"}},
      {"previous", "playPreviousSpotifyTrackAS", {}, playing, {"Previous"}},
      {"next", "playNextAppleMusicTrackAS", {}, playing, {"Next"}},
      {"shuffle on → off", "toggleSpotifyShuffleAS", {}, playing, {"Shuffle=false"}},
      {"shuffle unreported → on", "toggleSpotifyShuffleAS", {}, streamingQuirks, {"Shuffle=true"}},
      // Repeat cycles off → all → one → off.
      {"repeat all → one", "cycleAppleMusicRepeatAS", {}, playing, {"LoopStatus=\"Track\""}},
      {"repeat unreported → all", "cycleSpotifyRepeatAS", {}, streamingQuirks, {"LoopStatus=\"Playlist\""}},
      {"seek with a track id", "setAppleMusicTrackProgressAS:", {"90.0"}, playing,
       {"SetPosition /io/mpv/playlist/3 90000000"}},
      // No object path to give SetPosition: Seek by the difference from the position (0 when unreported).
      {"seek without a track id", "setSpotifyTrackProgressAS:", {"83.5"}, streamingQuirks, {"Seek 83500000"}},
      {"seek is no number", "setSpotifyTrackProgressAS:", {"soon"}, playing, {}},
      {"volume", "setAppleMusicPlayerVolAS:", {"35"}, playing, {"Volume=0.35"}},
      {"volume above 100", "setSpotifyPlayerVolAS:", {"250"}, playing, {"Volume=1.0"}},
      {"volume below 0", "setSpotifyPlayerVolAS:", {"-5"}, playing, {"Volume=0.0"}},
      {"volume is no whole number", "setSpotifyPlayerVolAS:", {"35.5"}, playing, {}},
      {"loved toggle does nothing", "toggleAppleMusicCurrentTrackLovedAS", {}, playing, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    testsupport::FakeWorkspace rowWorkspace;
    rowWorkspace.setRunning(spotifyBus);
    rowWorkspace.setRunning(musicBus);
    forgetPlayers();
    appear(spotifyBus, row.properties);
    appear(musicBus, row.properties);

    // Commands return no value whatever they do; their effect is seen only in the call log.
    EXPECT_TRUE(send(row.handler, row.arguments).isNone());

    std::vector<std::string> made;
    // Every expected list has at most one line, so the order in which the buses are walked does
    // not matter.
    for (const auto& [bus, lines] : transport.calls) made.insert(made.end(), lines.begin(), lines.end());
    EXPECT_EQ(made, row.expected);
  }
}

// Numbers from a player, or asked for by a caller, of any size: each is held to its range before
// it is converted, so none of them is undefined.
TEST_F(AppleScriptHandlersTest, OutsideNumbersAreHeldToTheirRange) {
  // INT64_MAX rounds up to 2^63 as a double, so `largest / 1e6` is that clamped microsecond count
  // expressed in seconds.
  constexpr double largest = 9223372036854775807.0;  // microseconds, as a double
  const double notANumber = std::nan("");
  // Paused properties with only a title; `merge_patch` overlays each row's changes onto them.
  const auto paused = [](json changes) {
    auto properties = json::parse(R"({"PlaybackStatus": "Paused", "Metadata": {"xesam:title": "T"}})");
    properties.merge_patch(changes);
    return properties;
  };
  static const struct {
    const char* name;
    json properties;
    const char* handler;
    ScriptValue expected;
  } answers[] = {
      {"length of 1e19 µs", paused({{"Metadata", {{"mpris:length", 1e19}}}}), "getAppleMusicCurrentTrackInfoAS",
       ScriptValue::list({ScriptValue::text("T"), ScriptValue::text(""), ScriptValue::text(""),
                          ScriptValue::number(largest / 1e6)})},
      {"length of 1e19 µs as an unsigned integer",
       paused({{"Metadata", {{"mpris:length", std::uint64_t{10000000000000000000u}}}}}),
       "getAppleMusicCurrentTrackInfoAS",
       ScriptValue::list({ScriptValue::text("T"), ScriptValue::text(""), ScriptValue::text(""),
                          ScriptValue::number(largest / 1e6)})},
      {"position of 1e19 µs", paused({{"Position", 1e19}}), "getAppleMusicCurrentTrackProgressAS",
       ScriptValue::number(largest / 1e6)},
      {"position of -1e19 µs", paused({{"Position", -1e19}}), "getAppleMusicCurrentTrackProgressAS",
       ScriptValue::number(0)},
      {"position of 1e300 µs", paused({{"Position", 1e300}}), "getAppleMusicCurrentTrackProgressAS",
       ScriptValue::number(largest / 1e6)},
      {"position not a number", paused({{"Position", notANumber}}), "getAppleMusicCurrentTrackProgressAS",
       ScriptValue::number(0)},
      {"volume of 1e300", paused({{"Volume", 1e300}}), "getAppleMusicPlayerVolAS", ScriptValue::number(100)},
      {"volume not a number", paused({{"Volume", notANumber}}), "getAppleMusicPlayerVolAS", ScriptValue::number(0)},
      // Played on at a rate of 1e300 for the time it takes to answer: still the largest position.
      {"rate of 1e300", paused({{"PlaybackStatus", "Playing"}, {"Position", 0}, {"Rate", 1e300}}),
       "getAppleMusicCurrentTrackProgressAS", ScriptValue::number(largest / 1e6)},
  };
  workspace.setRunning(musicBus);
  for (const auto& row : answers) {
    SCOPED_TRACE(row.name);
    forgetPlayers();
    appear(musicBus, row.properties);
    // Half a second passes before asking, so a playing player's position is advanced by its rate,
    // which the last row drives past the range.
    time.runFor(0.5);
    EXPECT_EQ(send(row.handler), row.expected);
  }

  // SetPosition and Seek take whole microseconds. For a target of 1e300 s, or an offset of 1e19 s,
  // the value is clamped at the top of the range. A position of -1e19 µs counts as 0, giving Seek
  // 2000000 for 2 s. From 1e19 µs, clamped to 2^63, going to 0 lands exactly on the lowest 64-bit
  // value.
  static const struct {
    const char* name;
    json properties;
    const char* seconds;
    std::string expected;
  } seeks[] = {
      {"to 1e300 s", paused({{"Metadata", {{"mpris:trackid", "/t/1"}}}}), "1e300",
       "SetPosition /t/1 9223372036854775807"},
      {"to 1e19 s without a track id", paused({{"Position", 0}}), "1e19", "Seek 9223372036854775807"},
      // The offset from a position far below zero would leave the range of an integer.
      {"from -1e19 µs without a track id", paused({{"Position", -1e19}}), "2", "Seek 2000000"},
      {"from 1e19 µs without a track id", paused({{"Position", 1e19}}), "0", "Seek -9223372036854775808"},
  };
  for (const auto& row : seeks) {
    SCOPED_TRACE(row.name);
    forgetPlayers();
    appear(musicBus, row.properties);
    send("setAppleMusicTrackProgressAS:", {row.seconds});
    // Exactly one call line is expected per seek.
    EXPECT_EQ(transport.calls[musicBus], std::vector<std::string>{row.expected});
  }
}

// Both buses have cached properties, but only one bundle is marked running.
TEST_F(AppleScriptHandlersTest, PlayerOfTheOtherBundleIsNeverAsked) {
  workspace.setRunning(musicBus);
  appear(musicBus, playing);
  appear(spotifyBus, playing);

  for (const auto& handler : zentrel::host::playerHandlers()) {
    if (handler.player->bundleIdentifier != "com.spotify.client") continue;
    SCOPED_TRACE(handler.name);
    // The argument "1" is valid for the setters, so any call they made would show in the log.
    EXPECT_TRUE(send(std::string(handler.name), {"1"}).isNone());
  }
  EXPECT_TRUE(transport.calls.empty());
}

TEST_F(AppleScriptHandlersTest, SilentPlayerGivesNoAnswer) {
  // Running on the bus but it has not answered its first reading.
  workspace.setRunning(musicBus);
  appear(musicBus, std::nullopt);
  for (const auto* handler : {"getAppleMusicCurrentTrackInfoAS", "getAppleMusicPlayerStateAS",
                              "getAppleMusicPlayerVolAS", "getAppleMusicCurrentTrackArtworkAS"}) {
    SCOPED_TRACE(handler);
    EXPECT_TRUE(send(handler).isNone());
  }
  // MPRIS has no loved state, so that question answers false even before the player has answered.
  EXPECT_TRUE(send("getAppleMusicCurrentTrackLovedAS") == ScriptValue::boolean(false));
}

// An empty art URL never reaches the loader. An unreadable one is asked for once, and its missing
// bytes give no answer.
TEST_F(AppleScriptHandlersTest, MusicCoverWithoutBytesGivesNoAnswer) {
  workspace.setRunning(musicBus);
  static const struct {
    const char* name;
    const char* artUrl;
    std::size_t requests;
  } cases[] = {
      {"no cover", "", 0},
      {"unreadable cover", "file:///covers/missing.png", 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    coverRequests.clear();
    auto properties = playing;
    properties["Metadata"]["mpris:artUrl"] = row.artUrl;
    appear(musicBus, properties);
    EXPECT_TRUE(send("getAppleMusicCurrentTrackArtworkAS").isNone());
    EXPECT_EQ(coverRequests.size(), row.requests);
  }
}

TEST_F(AppleScriptHandlersTest, UnknownPlaybackStatusReadsAsStopped) {
  workspace.setRunning(musicBus);
  appear(musicBus, json::parse(R"({"PlaybackStatus": "Buffering"})"));
  // Any status other than the known ones is reported as "Stopped".
  EXPECT_EQ(send("getAppleMusicPlayerStateAS"), ScriptValue::text("Stopped"));
}

TEST_F(AppleScriptHandlersTest, UnknownHandlerGivesNoAnswer) {
  workspace.setRunning(musicBus);
  appear(musicBus, playing);
  // A name missing from the table gives no answer and sends nothing.
  EXPECT_TRUE(send("getAppleMusicLyricsAS").isNone());
  EXPECT_TRUE(transport.calls.empty());
}

}  // namespace
