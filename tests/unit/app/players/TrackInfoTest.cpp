/*
 * Tests currentTrackInfo and the global trackInfoList that keeps the last list a player answered.
 * currentTrackInfo asks the chosen player's script for a list of title, artist, album and
 * duration. Each row gives both players the same answer, so only the world's player decides which
 * handler is read and how its duration is scaled. The later tests cover replacing the kept list
 * and the no-player path, where nothing is sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerWorld.h"

namespace playertests {
namespace {

using kit::ScriptValue;
using List = std::vector<ScriptValue>;

ScriptValue text(const char* value) { return ScriptValue::text(value); }
ScriptValue number(double value) { return ScriptValue::number(value); }

// Duration is compared exactly as a double, so scaling must give 210.5 exactly, not something
// close.
void expectTrackInfo(const zentrel::TrackInfo& info, const zentrel::TrackInfo& expected) {
  EXPECT_EQ(info.title, expected.title);
  EXPECT_EQ(info.artist, expected.artist);
  EXPECT_EQ(info.album, expected.album);
  EXPECT_EQ(info.duration, expected.duration);
}

TEST(TrackInfo, ReadsTheAnsweredList) {
  static const struct {
    const char* name;
    const char* player;
    ScriptValue answer;
    zentrel::TrackInfo expected;
  } cases[] = {
      {"Spotify counts milliseconds",
       spotify,
       ScriptValue::list({text("Song"), text("Band"), text("Album"), number(210500)}),
       {"Song", "Band", "Album", 210.5}},
      {"the Music app counts seconds",
       appleMusic,
       ScriptValue::list({text("Song"), text("Band"), text("Album"), number(210500)}),
       {"Song", "Band", "Album", 210500}},
      {"duration as text",
       spotify,
       ScriptValue::list({text("Song"), text("Band"), text("Album"), text("210500")}),
       {"Song", "Band", "Album", 0}},
      {"items of the wrong kind",
       appleMusic,
       ScriptValue::list({number(1), ScriptValue::boolean(true), ScriptValue(), ScriptValue::list({})}),
       {"", "", "", 0}},
      {"short list", spotify, ScriptValue::list({text("Song"), text("Band")}), {"Song", "Band", "", 0}},
      {"empty list", spotify, ScriptValue::list({}), {"", "", "", 0}},
      {"longer list",
       appleMusic,
       ScriptValue::list({text("Song"), text("Band"), text("Album"), number(3), text("x")}),
       {"Song", "Band", "Album", 3}},
      // No finite number of seconds: the callers would divide by it and convert the result.
      {"duration not a number",
       appleMusic,
       ScriptValue::list({text("Song"), text("Band"), text("Album"), number(std::nan(""))}),
       {"Song", "Band", "Album", 0}},
      {"endless duration",
       spotify,
       ScriptValue::list({text("Song"), text("Band"), text("Album"), number(-HUGE_VAL)}),
       {"Song", "Band", "Album", 0}},
      {"duration of 1e300 seconds",
       appleMusic,
       ScriptValue::list({text("Song"), text("Band"), text("Album"), number(1e300)}),
       {"Song", "Band", "Album", 1e300}},
      {"not a list", appleMusic, text("Song - Band"), {"", "", "", 0}},
      {"no answer", spotify, ScriptValue(), {"", "", "", 0}},
  };
  // A streaming 210500 becomes 210.5 seconds, while the Music app keeps 210500. Items of the wrong
  // kind read as empty or 0, and missing items do too. Extra items are ignored. NaN and infinite
  // durations become 0, but a finite 1e300 is kept.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    PlayerWorld desk(row.player);
    // Setting both handlers means the row's answer is read whichever player the world runs.
    desk.script.answers["getSpotifyCurrentTrackInfoAS"] = row.answer;
    desk.script.answers["getAppleMusicCurrentTrackInfoAS"] = row.answer;
    expectTrackInfo(zentrel::currentTrackInfo(), row.expected);
  }
}

TEST(TrackInfo, KeepsTheLastAnsweredList) {
  PlayerWorld desk(spotify);
  const List first{text("One"), text("A"), text("B"), number(1000)};
  desk.script.answers["getSpotifyCurrentTrackInfoAS"] = ScriptValue::list(first);
  zentrel::currentTrackInfo();
  // The kept list is the raw answer, compared item by item.
  EXPECT_EQ(zentrel::trackInfoList, first);

  const List second{text("Two")};
  desk.script.answers["getSpotifyCurrentTrackInfoAS"] = ScriptValue::list(second);
  // A shorter list still replaces the whole earlier list.
  zentrel::currentTrackInfo();
  EXPECT_EQ(zentrel::trackInfoList, second);

  // An answer that is no list replaces it too: nothing of the old track may show for the new one.
  desk.script.answers.erase("getSpotifyCurrentTrackInfoAS");
  zentrel::currentTrackInfo();
  EXPECT_TRUE(zentrel::trackInfoList.empty());
}

TEST(TrackInfo, WithoutAPlayerNothingIsAskedAndTheListStays) {
  const List kept{text("Kept")};
  // Both ways of having no player must send nothing, return empty info, and leave the list that
  // was set before untouched.
  for (const bool scriptClassMissing : {false, true}) {
    SCOPED_TRACE(scriptClassMissing ? "no script class" : "no player");
    PlayerWorld desk(scriptClassMissing ? spotify : noPlayer);
    if (scriptClassMissing) desk.script.unregister();
    zentrel::trackInfoList = kept;
    expectTrackInfo(zentrel::currentTrackInfo(), {"", "", "", 0});
    EXPECT_TRUE(desk.script.sent.empty());
    EXPECT_EQ(zentrel::trackInfoList, kept);
  }
}

}  // namespace
}  // namespace playertests
