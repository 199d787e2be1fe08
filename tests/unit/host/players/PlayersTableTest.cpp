/*
 * Checks PlayersTable, both for the players.json kept in the source tree and for parsing malformed
 * text. For the kept table it checks which bus names map to which bundle, each bundle's
 * notification name, bus-name preference numbers, and the desktop entries and media types used to
 * start the music bundle. Every rejected table must come with a non-empty reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/players/model/PlayersTable.h"

namespace {

using zentrel::host::PlayersTable;

// The table the program ships, read from the source tree.
PlayersTable shippedTable() {
  // The path is built from __FILE__, so it resolves against this file's folder in the source tree,
  // not against the working directory.
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../../src/host/players/players.json";
  std::string error;
  auto table = PlayersTable::load(file, error);
  // A failed load puts its reason in the failure message and hands back an empty default table for
  // the checks that follow.
  EXPECT_TRUE(table) << error;
  return table.value_or(PlayersTable());
}

TEST(PlayersTable, ShippedTableMapsBusNamesToTheTwoPlayers) {
  const auto table = shippedTable();
  static const struct {
    const char* busName;
    const char* bundleIdentifier;  // empty: not a player Zentrel follows
  } cases[] = {
      {"org.mpris.MediaPlayer2.spotify", "com.spotify.client"},
      {"org.mpris.MediaPlayer2.rhythmbox", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.GnomeMusic", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.elisa", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.Lollypop", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.audacious", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.strawberry", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.clementine", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.quodlibet", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.mpv", "com.apple.Music"},
      {"org.mpris.MediaPlayer2.vlc", "com.apple.Music"},
      // A second mpv takes an instance suffix.
      {"org.mpris.MediaPlayer2.mpv.instance4242", "com.apple.Music"},
      // A prefix is not a name.
      {"org.mpris.MediaPlayer2.mpvx", ""},
      {"org.mpris.MediaPlayer2.spotifyd", ""},
      {"org.mpris.MediaPlayer2.firefox.instance_1_42", ""},
      {"org.mpris.MediaPlayer2", ""},
      {":1.42", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.busName);
    // A name maps only when listed exactly or followed by an ".instance" suffix; a longer word
    // such as "mpvx", or the bare prefix, maps to nothing.
    const auto* player = table.playerForBusName(row.busName);
    EXPECT_EQ(player ? player->bundleIdentifier : std::string(), row.bundleIdentifier);
  }
}

TEST(PlayersTable, ShippedTableNamesEachPlayersNotification) {
  const auto table = shippedTable();
  const auto* spotify = table.playerForBundleIdentifier("com.spotify.client");
  const auto* music = table.playerForBundleIdentifier("com.apple.Music");
  ASSERT_TRUE(spotify && music);
  EXPECT_EQ(spotify->notification, "com.spotify.client.PlaybackStateChanged");
  EXPECT_EQ(music->notification, "com.apple.Music.playerInfo");
  EXPECT_EQ(table.preferenceOfBusName("org.mpris.MediaPlayer2.rhythmbox"), 0u);
  // Preference is a number per listed bus name, lower first, and an instance-suffixed name still
  // gets one; npos marks a name that no row lists.
  EXPECT_EQ(table.preferenceOfBusName("org.mpris.MediaPlayer2.mpv.instance7"), 8u);
  EXPECT_EQ(table.preferenceOfBusName("org.example.Other"), PlayersTable::npos);
}

// mpv is followed, so its desktop entry starts the music player; the default audio application
// decides among the installed ones.
TEST(PlayersTable, ShippedTableStartsTheMusicPlayerByTheDefaultAudioApplication) {
  const auto table = shippedTable();
  const auto* music = table.playerForBundleIdentifier("com.apple.Music");
  ASSERT_TRUE(music);
  EXPECT_NE(std::find(music->desktopFiles.begin(), music->desktopFiles.end(), "mpv.desktop"), music->desktopFiles.end());
  EXPECT_NE(std::find(music->defaultHandlerTypes.begin(), music->defaultHandlerTypes.end(), "audio/mpeg"),
            music->defaultHandlerTypes.end());
  // An empty media-type list means no default handler is consulted for that bundle.
  EXPECT_TRUE(table.playerForBundleIdentifier("com.spotify.client")->defaultHandlerTypes.empty())
      << "the streaming client starts by its own entry";
}

TEST(PlayersTable, MalformedTablesAreRefusedWithAReason) {
  static const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"not JSON", "{players"},
      {"no players", R"({"other": []})"},
      {"row without bus names",
       R"({"players": [{"bundleIdentifier": "a", "localizedName": "A", "notification": "n"}]})"},
      {"bus names not a list", R"({"players": [{"bundleIdentifier": "a", "localizedName": "A", "notification": "n",
                                                 "busNames": "org.mpris.MediaPlayer2.a"}]})"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    std::string error;
    // parse takes text rather than a path; each case, from invalid JSON to a bus-name field of the
    // wrong type, must give a falsy result and fill error.
    EXPECT_FALSE(PlayersTable::parse(row.text, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
