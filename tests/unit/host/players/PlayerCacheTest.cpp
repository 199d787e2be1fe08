/*
 * Drives PlayerCache through a fake transport and virtual time. A player's first reading asks for
 * all its properties, and the player is unknown until that reading is answered. Later signals
 * apply at once, and invalidated properties are read again, one reading per property at a time.
 * Each change is posted through the callback only when pending tasks run, once per turn. Position
 * is estimated from the last reported value, rate and status, and clamped to the track. Slow or
 * silent players rest before being asked again. Quit players and a destroyed cache ignore late
 * answers.
 */
#include <gtest/gtest.h>

#include "host/players/model/PlayerCache.h"
#include "support/VirtualTime.h"
#include "unit/host/players/FakeMprisTransport.h"

namespace {

using nlohmann::json;
using zentrel::host::PlayerCache;
using zentrel::host::UnresponsivePlayers;

constexpr const char* mpv = "org.mpris.MediaPlayer2.mpv";

const json playing = json::parse(R"({
  "PlaybackStatus": "Playing", "Rate": 1.0, "Shuffle": false, "Volume": 0.5, "Position": 10000000,
  "Metadata": {"mpris:trackid": "/t/1", "mpris:length": 60000000, "xesam:title": "One"}
})");

class PlayerCacheTest : public ::testing::Test {
 protected:
  // The player appears and answers its first reading with `properties` after `delay` seconds.
  void appear(const json& properties, double delay = 0.01) {
    // The answers are set before the player appears, so the all-properties reading queued by
    // playerAppeared finds them; delay passes before the answer, which lets tests make a slow
    // player, and runPending delivers the post that the answer scheduled.
    transport.players[mpv] = properties;
    cache.playerAppeared(mpv);
    time.runFor(delay);
    transport.answerReads();
    time.runPending();
  }

  double positionSeconds() const {
    // value_or(-1) turns a missing position into -1e-6 s, which fails any expectation; the cache's
    // microseconds are divided into seconds.
    return static_cast<double>(cache.player(mpv)->positionAt(time.now()).value_or(-1)) / 1e6;
  }

  std::vector<std::string> readProperties() const {
    std::vector<std::string> properties;
    // An empty property name marks a reading of all properties.
    for (const auto& read : transport.reads) properties.push_back(read.property);
    return properties;
  }

  testsupport::VirtualTime time;
  hosttest::FakeMprisTransport transport;
  std::vector<std::string> posted;
  // Declared after transport and posted, so it is built after them and destroyed before them; the
  // callback only records bus names.
  PlayerCache cache{transport, [this](const std::string& busName) { posted.push_back(busName); }};
};

TEST_F(PlayerCacheTest, FirstReadingIsAllPropertiesThenTheChangeIsPosted) {
  transport.players[mpv] = playing;
  cache.playerAppeared(mpv);
  EXPECT_EQ(readProperties(), std::vector<std::string>{""});
  // Nothing to answer from until the reading is in.
  EXPECT_EQ(cache.player(mpv), nullptr);

  transport.answerReads();
  ASSERT_NE(cache.player(mpv), nullptr);
  EXPECT_EQ(cache.player(mpv)->state().title, "One");
  // The answer stores the state at once, but the post waits for pending tasks to run.
  EXPECT_TRUE(posted.empty());
  time.runPending();
  EXPECT_EQ(posted, std::vector<std::string>{mpv});
}

TEST_F(PlayerCacheTest, PositionAdvancesAtTheRateWhilePlaying) {
  static const struct {
    const char* name;
    json changes;
    double after;
    double expected;
  } cases[] = {
      {"playing", json::object(), 2.5, 12.5},
      {"double speed", {{"Rate", 2.0}}, 2.5, 15.0},
      {"paused", {{"PlaybackStatus", "Paused"}}, 2.5, 10.0},
      {"stopped", {{"PlaybackStatus", "Stopped"}}, 2.5, 10.0},
      // Never past the end of the track, never before its start.
      {"past the end", json::object(), 120.0, 60.0},
      {"rewinding past the start", {{"Rate", -10.0}}, 5.0, 0.0},
      // A player that names no rate plays at normal speed.
      {"no rate", {{"Rate", nullptr}}, 1.0, 11.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    auto properties = playing;
    properties.merge_patch(row.changes);
    // appear answers 0.01 s after the call, and start is taken after it; the expected values show
    // the estimate counts from the answer: 2.5 s of play from 10 s gives 12.5, rate 2 gives 10 + 2
    // × 2.5 = 15, and rate -10 for 5 s gives -40, clamped to 0.
    appear(properties);
    const double start = time.now();
    time.runFor(row.after);
    EXPECT_DOUBLE_EQ(positionSeconds(), row.expected);
    EXPECT_DOUBLE_EQ(time.now() - start, row.after);
    // Quitting forgets the player, so the next row's appear is a fresh first reading.
    cache.playerQuit(mpv);
  }
}

TEST_F(PlayerCacheTest, SeekedSetsThePositionThatAdvancesFromThere) {
  appear(playing);
  time.runFor(3);
  posted.clear();
  // 40000000 µs is 40 s; 1.5 s of play from there gives 41.5.
  cache.seeked(mpv, 40000000);
  EXPECT_DOUBLE_EQ(positionSeconds(), 40.0);
  time.runFor(1.5);
  EXPECT_DOUBLE_EQ(positionSeconds(), 41.5);
  // A seek is news for the displays.
  EXPECT_EQ(posted, std::vector<std::string>{mpv});
}

TEST_F(PlayerCacheTest, PauseKeepsThePositionReachedAndReadsItAgain) {
  appear(playing);
  time.runFor(2);
  // Two seconds of play reached 12 s, and pausing freezes it there for the five seconds that
  // follow.
  cache.propertiesChanged(mpv, {{"PlaybackStatus", "Paused"}}, {});
  EXPECT_EQ(cache.player(mpv)->state().playbackStatus, "Paused");
  time.runFor(5);
  EXPECT_DOUBLE_EQ(positionSeconds(), 12.0);

  // The player's own word on the position replaces the estimate.
  EXPECT_EQ(readProperties(), std::vector<std::string>{"Position"});
  // The new value on the fake bus answers the Position reading the pause queued.
  transport.players[mpv]["Position"] = 12300000;
  transport.answerReads();
  EXPECT_DOUBLE_EQ(positionSeconds(), 12.3);
}

TEST_F(PlayerCacheTest, ChangesApplyAndInvalidatedPropertiesAreReadAgain) {
  appear(playing);
  posted.clear();
  // Shuffle applies at once; CanGoNext and CanSeek are not properties the state reads, so only
  // Volume is read again.
  cache.propertiesChanged(mpv, {{"Shuffle", true}, {"CanGoNext", true}}, {"Volume", "CanSeek"});
  EXPECT_EQ(cache.player(mpv)->state().shuffle, true);
  // The stale volume stays until the fresh one is in; properties never read are never asked for.
  EXPECT_EQ(readProperties(), std::vector<std::string>{"Volume"});
  EXPECT_EQ(cache.player(mpv)->state().volume, 0.5);

  transport.players[mpv]["Volume"] = 0.8;
  transport.answerReads();
  EXPECT_EQ(cache.player(mpv)->state().volume, 0.8);
  time.runPending();
  EXPECT_EQ(posted, std::vector<std::string>{mpv});
}

TEST_F(PlayerCacheTest, NewMetadataReplacesTheTrackAndUnreadKeysAreIgnored) {
  appear(playing);
  // The new Metadata replaces the old track outright: the track id it omits becomes empty instead
  // of keeping "/t/1".
  cache.propertiesChanged(
      mpv, {{"Metadata", {{"xesam:title", "Two"}, {"mpris:length", 1000000}, {"zentrel:blob", "ignored"}}}}, {});
  const auto& state = cache.player(mpv)->state();
  EXPECT_EQ(state.title, "Two");
  EXPECT_EQ(state.length, 1000000);
  EXPECT_EQ(state.trackId, "");
  EXPECT_FALSE(zentrel::host::MprisPlayerState::readsMetadataKey("zentrel:blob"));
  EXPECT_FALSE(zentrel::host::MprisPlayerState::readsProperty("CanSeek"));
}

TEST_F(PlayerCacheTest, BurstOfSignalsPostsOncePerTurn) {
  appear(playing);
  posted.clear();
  // Odd i seeks to i; even i sets the status, "Paused" when i is a multiple of 4 and "Playing"
  // otherwise, so the status flips on every second signal.
  for (int i = 0; i < 10000; ++i) {
    if (i % 2)
      cache.seeked(mpv, i);
    else
      cache.propertiesChanged(mpv, {{"PlaybackStatus", i % 4 ? "Playing" : "Paused"}}, {});
  }
  EXPECT_TRUE(posted.empty());
  time.runPending();
  EXPECT_EQ(posted, std::vector<std::string>{mpv});
  // Each status change wants the position again, but one reading is under way at a time.
  EXPECT_EQ(readProperties(), std::vector<std::string>{"Position"});

  // A seek after the post is new, so the next turn posts again, while a turn with nothing new
  // posts nothing.
  cache.seeked(mpv, 0);
  time.runPending();
  EXPECT_EQ(posted.size(), 2u);
  time.runPending();
  EXPECT_EQ(posted.size(), 2u);
}

TEST_F(PlayerCacheTest, AtMostOneReadingOfAPropertyIsUnderWay) {
  appear(playing);
  // A hundred invalidations of Volume while its reading is out leave one reading for the first
  // answerReads.
  for (int i = 0; i < 100; ++i) cache.propertiesChanged(mpv, json::object(), {"Volume"});
  EXPECT_EQ(transport.answerReads(), 1u);
  // The invalidations that came meanwhile make one reading more, then none.
  EXPECT_EQ(transport.answerReads(), 1u);
  EXPECT_EQ(transport.answerReads(), 0u);
}

TEST_F(PlayerCacheTest, SlowPlayerRestsFromTheCallBeforeItIsAskedAgain) {
  static const struct {
    const char* name;
    double answersAfter;
    bool rests;
  } cases[] = {
      {"prompt", 0.05, false},
      {"within the limit", 0.2, false},
      // As slow as a player that does not answer at all: it rests.
      {"slow", 0.45, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Time is not reset between rows, so each row records its own call time.
    const double calledAt = time.now();
    // answersAfter is how long the first, all-properties reading takes; at 0.45 s the player
    // rests, and the Volume invalidation waits instead of reading.
    appear(playing, row.answersAfter);
    cache.propertiesChanged(mpv, json::object(), {"Volume"});
    EXPECT_EQ(readProperties().size(), row.rests ? 0u : 1u);
    transport.answerReads();

    // The rest ends three seconds after the call, not after the answer.
    time.runFor(calledAt + UnresponsivePlayers::restTime - time.now() - 0.01);
    EXPECT_TRUE(transport.reads.empty());
    time.runFor(0.02);
    // Just after that, the resting player's deferred Volume reading goes out, while the other rows
    // answered theirs already.
    EXPECT_EQ(readProperties(), row.rests ? std::vector<std::string>{"Volume"} : std::vector<std::string>{});
    transport.answerReads();
    cache.playerQuit(mpv);
    // Waits out a whole rest after quitting, so no rest carries into the next row.
    time.runFor(UnresponsivePlayers::restTime);
  }
}

TEST_F(PlayerCacheTest, PlayerThatNeverAnsweredIsAskedAgainAfterItsRest) {
  cache.playerAppeared(mpv);
  time.runFor(2);
  // players has no entry yet, so the fake answers nullopt, as a failed call would.
  transport.answerReads();  // not on the bus: the call failed
  EXPECT_EQ(cache.player(mpv), nullptr);
  transport.players[mpv] = playing;
  // After the rest, the cache repeats the all-properties reading, and this time the player
  // answers.
  time.runFor(UnresponsivePlayers::restTime);
  EXPECT_EQ(readProperties(), std::vector<std::string>{""});
  transport.answerReads();
  EXPECT_NE(cache.player(mpv), nullptr);
}

TEST_F(PlayerCacheTest, QuitPlayerIsForgottenAndItsLateAnswersIgnored) {
  appear(playing);
  cache.propertiesChanged(mpv, json::object(), {"Volume"});
  // The Volume reading is still waiting when the player quits; answering it, or a later seek, must
  // not bring the player back.
  cache.playerQuit(mpv);
  EXPECT_EQ(cache.player(mpv), nullptr);
  transport.answerReads();
  cache.seeked(mpv, 1);
  EXPECT_EQ(cache.player(mpv), nullptr);
}

TEST_F(PlayerCacheTest, AnswersAfterTheCacheIsGoneAreDropped) {
  hosttest::FakeMprisTransport lateTransport;
  lateTransport.players[mpv] = playing;
  {
    // FAIL inside the callback fails the test if anything is posted after the cache is destroyed.
    PlayerCache shortLived(lateTransport, [](const std::string&) { FAIL() << "posted after the cache was gone"; });
    shortLived.playerAppeared(mpv);
    lateTransport.answerReads();
    // A second appearance leaves a reading waiting that outlives the cache, and the post from the
    // first answer is still pending.
    shortLived.playerAppeared(mpv);
  }
  // Answering the orphaned reading and running pending tasks must neither post nor reach the
  // destroyed cache.
  lateTransport.answerReads();
  time.runPending();
}

}  // namespace
