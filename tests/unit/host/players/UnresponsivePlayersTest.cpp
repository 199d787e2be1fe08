#include <gtest/gtest.h>

#include "host/players/model/UnresponsivePlayers.h"

namespace {

using zentrel::host::UnresponsivePlayers;
using namespace std::chrono_literals;

TEST(UnresponsivePlayers, PlayerThatTimedOutRestsForItsRestTimeOnly) {
  UnresponsivePlayers players;
  const UnresponsivePlayers::Clock::time_point start{100s};
  EXPECT_FALSE(players.isResting("org.mpris.MediaPlayer2.mpv", start));

  players.noteTimeout("org.mpris.MediaPlayer2.mpv", start);
  EXPECT_TRUE(players.isResting("org.mpris.MediaPlayer2.mpv", start));
  EXPECT_TRUE(players.isResting("org.mpris.MediaPlayer2.mpv", start + UnresponsivePlayers::restTime - 1ms));
  // Another player is not held to account.
  EXPECT_FALSE(players.isResting("org.mpris.MediaPlayer2.spotify", start));
  EXPECT_FALSE(players.isResting("org.mpris.MediaPlayer2.mpv", start + UnresponsivePlayers::restTime));
}

TEST(UnresponsivePlayers, AnotherTimeoutStartsTheRestAgain) {
  UnresponsivePlayers players;
  const UnresponsivePlayers::Clock::time_point start{100s};
  players.noteTimeout("org.mpris.MediaPlayer2.mpv", start);
  players.noteTimeout("org.mpris.MediaPlayer2.mpv", start + 2s);
  EXPECT_TRUE(players.isResting("org.mpris.MediaPlayer2.mpv", start + UnresponsivePlayers::restTime + 1s));
}

}  // namespace
