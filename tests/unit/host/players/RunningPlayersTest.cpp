/*
 * Checks RunningPlayers, which tracks the bus names currently owned and maps those the table lists
 * to application objects. add and remove report only real changes, and applications come back in a
 * fixed order. followedPlayer picks the one bus name per bundle whose signals count, and
 * busNamesWithOwner finds every name one connection holds.
 */
#include <gtest/gtest.h>

#include "host/players/model/RunningPlayers.h"

namespace {

using zentrel::host::PlayersTable;
using zentrel::host::RunningPlayers;

// A two-row table in which the second bundle lists two bus names, the first of them preferred;
// desktop entries and media types are empty.
const PlayersTable table({
    {"com.spotify.client",
     "Spotify",
     "com.spotify.client.PlaybackStateChanged",
     {"org.mpris.MediaPlayer2.spotify"},
     {},
     {}},
    {"com.apple.Music",
     "Music",
     "com.apple.Music.playerInfo",
     {"org.mpris.MediaPlayer2.rhythmbox", "org.mpris.MediaPlayer2.mpv"},
     {},
     {}},
});

std::vector<std::string> busNames(const RunningPlayers& running) {
  std::vector<std::string> names;
  // processIdentity is the bus name the application was added under.
  for (const auto& application : running.applications()) names.push_back(application->processIdentity());
  return names;
}

TEST(RunningPlayers, ListsMappedPlayersInTheOrderTheHandlersPickThem) {
  RunningPlayers running(table);
  // Owned in this order on the bus; an unmapped name is no player.
  for (const auto* name : {"org.mpris.MediaPlayer2.mpv.instance2", "org.mpris.MediaPlayer2.vlc",
                           "org.mpris.MediaPlayer2.mpv", "org.mpris.MediaPlayer2.rhythmbox",
                           "org.mpris.MediaPlayer2.spotify"})
    running.add(name, std::string(":1.") + name);

  // Table order (Spotify first), then preference (rhythmbox before mpv), then name.
  EXPECT_EQ(busNames(running),
            (std::vector<std::string>{"org.mpris.MediaPlayer2.spotify", "org.mpris.MediaPlayer2.rhythmbox",
                                      "org.mpris.MediaPlayer2.mpv", "org.mpris.MediaPlayer2.mpv.instance2"}));
  // The instance-suffixed name also maps to the second row, and each application carries its row's
  // bundle identifier and localized name.
  const auto applications = running.applications();
  EXPECT_EQ(applications[0]->bundleIdentifier(), "com.spotify.client");
  EXPECT_EQ(applications[0]->localizedName(), "Spotify");
  EXPECT_EQ(applications[3]->bundleIdentifier(), "com.apple.Music");
}

TEST(RunningPlayers, AddAndRemoveAnswerOnlyRealChanges) {
  RunningPlayers running(table);
  // add hands back the new application, or a falsy value when the name is already known or no row
  // lists it.
  const auto launched = running.add("org.mpris.MediaPlayer2.mpv", ":1.7");
  ASSERT_TRUE(launched);
  // Seen twice (listed at start and announced): one player, one launch.
  EXPECT_FALSE(running.add("org.mpris.MediaPlayer2.mpv", ":1.7"));
  EXPECT_FALSE(running.add("org.mpris.MediaPlayer2.firefox", ":1.8"));
  EXPECT_EQ(running.applications().size(), 1u);

  // The quit hands back the very application that launched, so observers can match them.
  EXPECT_EQ(running.remove("org.mpris.MediaPlayer2.mpv"), launched);
  // A second remove of the same name finds nothing.
  EXPECT_FALSE(running.remove("org.mpris.MediaPlayer2.mpv"));
  EXPECT_TRUE(running.applications().empty());
}

TEST(RunningPlayers, OnlyTheFollowedPlayerOfEachBundleSpeaksForIt) {
  RunningPlayers running(table);
  // The less preferred name is added first, to show that preference, not arrival order, picks the
  // followed name.
  running.add("org.mpris.MediaPlayer2.mpv", ":1.10");
  running.add("org.mpris.MediaPlayer2.spotify", ":1.11");
  running.add("org.mpris.MediaPlayer2.rhythmbox", ":1.12");

  static const struct {
    const char* busName;
    const char* notification;  // empty: the name speaks for no followed player
  } cases[] = {
      {"org.mpris.MediaPlayer2.spotify", "com.spotify.client.PlaybackStateChanged"},
      // rhythmbox is preferred to mpv, so the handlers follow rhythmbox.
      {"org.mpris.MediaPlayer2.rhythmbox", "com.apple.Music.playerInfo"},
      {"org.mpris.MediaPlayer2.mpv", ""},
      {"org.example.Unmapped", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.busName);
    const auto* player = running.followedPlayer(row.busName);
    EXPECT_EQ(player ? player->notification : std::string(), row.notification);
  }

  running.remove("org.mpris.MediaPlayer2.rhythmbox");
  // Once the preferred name is gone, the remaining one speaks for its bundle.
  const auto* player = running.followedPlayer("org.mpris.MediaPlayer2.mpv");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->notification, "com.apple.Music.playerInfo");
}

TEST(RunningPlayers, SignalsOfAConnectionReachEveryNameItHolds) {
  RunningPlayers running(table);
  running.add("org.mpris.MediaPlayer2.mpv", ":1.10");
  running.add("org.mpris.MediaPlayer2.rhythmbox", ":1.10");
  running.add("org.mpris.MediaPlayer2.spotify", ":1.11");

  // One connection holds two names; they come back in preference order, not in the order they were
  // added.
  EXPECT_EQ(running.busNamesWithOwner(":1.10"),
            (std::vector<std::string>{"org.mpris.MediaPlayer2.rhythmbox", "org.mpris.MediaPlayer2.mpv"}));
  // An owner holding no known name gives an empty list.
  EXPECT_TRUE(running.busNamesWithOwner(":1.99").empty());
}

}  // namespace
