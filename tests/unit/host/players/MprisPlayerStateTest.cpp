/*
 * Checks how MprisPlayerState::parse turns a player's property map, given as JSON, into typed
 * fields. It reports each property or metadata key of the wrong type as one complaint string and
 * usually leaves that field at its empty value, though a single-text artist is still taken. Some
 * shapes pass silently, such as a length sent as a double, or a track id sent as text but shaped
 * like an object path. isObjectPath, tested last, decides which track ids are kept.
 */
#include <gtest/gtest.h>

#include "host/players/model/MprisPlayerState.h"

namespace {

using nlohmann::json;
using zentrel::host::isObjectPath;
using zentrel::host::MprisPlayerState;

// A full property map, nested Metadata included, that should parse with no complaint and serves as
// the baseline for every field.
const json mpvProperties = json::parse(R"({
  "PlaybackStatus": "Playing", "LoopStatus": "None", "Shuffle": false, "Volume": 0.75,
  "Position": 12500000, "CanSeek": true,
  "Metadata": {
    "mpris:trackid": "/io/mpv/playlist/0", "mpris:length": 600000000,
    "xesam:title": "Test Tone", "xesam:artist": ["Zentrel World", "Second"], "xesam:album": "Sine Waves",
    "mpris:artUrl": "file:///tmp/cover.png"
  }
})");

TEST(MprisPlayerState, ReadsAWellBehavedPlayer) {
  std::vector<std::string> complaints;
  // complaints is an out-parameter that parse appends to; it starts empty, so its size counts this
  // call's complaints only.
  const auto state = MprisPlayerState::parse(mpvProperties, complaints);
  EXPECT_TRUE(complaints.empty());
  EXPECT_EQ(state.playbackStatus, "Playing");
  EXPECT_EQ(state.loopStatus, "None");
  EXPECT_EQ(state.shuffle, false);
  EXPECT_EQ(state.volume, 0.75);
  EXPECT_EQ(state.position, 12500000);
  EXPECT_EQ(state.title, "Test Tone");
  // Of the artist list, only the first name is kept.
  EXPECT_EQ(state.artist, "Zentrel World");
  EXPECT_EQ(state.album, "Sine Waves");
  EXPECT_EQ(state.length, 600000000);
  EXPECT_EQ(state.trackId, "/io/mpv/playlist/0");
  EXPECT_EQ(state.artUrl, "file:///tmp/cover.png");
}

TEST(MprisPlayerState, ProtocolBreaksAreDroppedWithAComplaint) {
  static const struct {
    const char* name;
    const char* properties;
    std::size_t complaints;
    std::string trackId;
    std::string artist;
    std::optional<std::int64_t> length;
    std::optional<double> volume;
  } cases[] = {
      // The streaming client's habit: its track URI as a text rather than an object path.
      {"track id as URI text", R"({"Metadata": {"mpris:trackid": "spotify:track:4uLU6hMCjMI75M1A2tKUQC"}})", 1, "", "",
       std::nullopt, std::nullopt},
      // Sent as type s but shaped like a path: SetPosition can still take it.
      {"track id as path text", R"({"Metadata": {"mpris:trackid": "/com/spotify/track/4uLU"}})", 0,
       "/com/spotify/track/4uLU", "", std::nullopt, std::nullopt},
      {"no track", R"({"Metadata": {"mpris:trackid": "/org/mpris/MediaPlayer2/TrackList/NoTrack"}})", 0, "", "",
       std::nullopt, std::nullopt},
      {"length as double", R"({"Metadata": {"mpris:length": 2.5e8}})", 0, "", "", 250000000, std::nullopt},
      {"length as text", R"({"Metadata": {"mpris:length": "250"}})", 1, "", "", std::nullopt, std::nullopt},
      {"artist as one text", R"({"Metadata": {"xesam:artist": "Solo"}})", 1, "", "Solo", std::nullopt, std::nullopt},
      {"empty artist list", R"({"Metadata": {"xesam:artist": []}})", 0, "", "", std::nullopt, std::nullopt},
      // The streaming client does not report its volume.
      {"no volume", R"({"PlaybackStatus": "Paused"})", 0, "", "", std::nullopt, std::nullopt},
      {"volume as text", R"({"Volume": "loud"})", 1, "", "", std::nullopt, std::nullopt},
      {"metadata as list", R"({"Metadata": ["x"]})", 1, "", "", std::nullopt, std::nullopt},
      {"not a map", R"([1, 2])", 1, "", "", std::nullopt, std::nullopt},
  };
  // Each row gets a fresh complaints vector, so counts do not add up across rows; an unset
  // optional means the value was dropped or never sent.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> complaints;
    const auto state = MprisPlayerState::parse(json::parse(row.properties), complaints);
    EXPECT_EQ(complaints.size(), row.complaints);
    EXPECT_EQ(state.trackId, row.trackId);
    EXPECT_EQ(state.artist, row.artist);
    EXPECT_EQ(state.length, row.length);
    EXPECT_EQ(state.volume, row.volume);
  }
}

TEST(MprisPlayerState, ComplaintNamesWhatWasSentAndWhatWasExpected) {
  std::vector<std::string> complaints;
  MprisPlayerState::parse(json::parse(R"({"Shuffle": "yes"})"), complaints);
  ASSERT_EQ(complaints.size(), 1u);
  // The complaint carries the property name, the JSON type and the dumped value that arrived, and
  // the expected type, so a log line alone shows what the player sent.
  EXPECT_EQ(complaints[0], "exports Shuffle as string (\"yes\") but it should be a boolean");
}

TEST(MprisPlayerState, ObjectPaths) {
  static const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"/", true},           {"/org/mpris/MediaPlayer2", true}, {"/a_b/C9", true}, {"", false},
      {"org/mpris", false},  {"/trailing/", false},             {"//", false},     {"/a//b", false},
      {"/a-b", false},       {"spotify:track:1", false},
  };
  // Valid paths start with '/', have no empty element, have no trailing '/' except the root
  // itself, and use only letters, digits and '_', so "/a-b" fails on its '-'.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(isObjectPath(row.text), row.valid);
  }
}

}  // namespace
