/*
 * Checks how UnresponsivePlayers keeps a rest window for each player after a slow answer.
 * noteSlowAnswer starts the rest at the moment of the call, not the moment of the answer.
 * isResting asks whether a moment falls inside the rest, and restEnd gives the rest's end, or the
 * queried time itself once the rest is over.
 */
#include <gtest/gtest.h>

#include "host/players/model/UnresponsivePlayers.h"

namespace {

using zentrel::host::UnresponsivePlayers;

constexpr const char* mpv = "org.mpris.MediaPlayer2.mpv";

TEST(UnresponsivePlayers, SlowPlayerRestsForItsRestTimeFromTheCall) {
  UnresponsivePlayers players;
  const kit::TimeInterval calledAt = 100;
  EXPECT_FALSE(players.isResting(mpv, calledAt));

  // The answer came 0.45 s after the call: the rest is already 0.45 s along.
  players.noteSlowAnswer(mpv, calledAt);
  EXPECT_TRUE(players.isResting(mpv, calledAt + 0.45));
  EXPECT_TRUE(players.isResting(mpv, calledAt + UnresponsivePlayers::restTime - 0.001));
  EXPECT_EQ(players.restEnd(mpv, calledAt + 1), calledAt + UnresponsivePlayers::restTime);
  // Another player is not held to account.
  EXPECT_FALSE(players.isResting("org.mpris.MediaPlayer2.spotify", calledAt));
  // The rest is half-open: at exactly calledAt + restTime the player is no longer resting.
  EXPECT_FALSE(players.isResting(mpv, calledAt + UnresponsivePlayers::restTime));
  EXPECT_EQ(players.restEnd(mpv, calledAt + 5), calledAt + 5);
}

TEST(UnresponsivePlayers, LaterSlowCallLengthensTheRestAndAnEarlierOneDoesNotShortenIt) {
  UnresponsivePlayers players;
  // The notes arrive out of order. The later call at 102 sets the end, and the earlier one, noted
  // after it, must not pull that end back to 100 + restTime.
  players.noteSlowAnswer(mpv, 102);
  players.noteSlowAnswer(mpv, 100);
  EXPECT_TRUE(players.isResting(mpv, 100 + UnresponsivePlayers::restTime + 1));
  EXPECT_FALSE(players.isResting(mpv, 102 + UnresponsivePlayers::restTime));
}

}  // namespace
