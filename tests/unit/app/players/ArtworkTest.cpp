#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "support/FakeDataLoader.h"

namespace playertests {
namespace {

using kit::ScriptValue;

constexpr const char* coverURL = "https://covers.example/ab67616d0000b273";

enum class Expect { PopoverPlaceholder, OffsetPlaceholder, Cover };

TEST(Artwork, CoverOrPlaceholderForTheTag) {
  const ScriptValue jpeg = ScriptValue::data(coverJpeg(3, 2));
  static const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  const struct {
    const char* name;
    const char* player;
    const char* tag;
    ScriptValue state;
    ScriptValue cover;
    Expect expected;
    bool coverAsked;
  } cases[] = {
      {"no player, popover", noPlayer, "Popover", {}, {}, Expect::PopoverPlaceholder, false},
      {"no player, dock", noPlayer, "dock", {}, {}, Expect::OffsetPlaceholder, false},
      {"stopped", spotify, "dock", ScriptValue::text("Stopped"), ScriptValue::text(coverURL), Expect::OffsetPlaceholder,
       false},
      {"stopped, popover", appleMusic, "Popover", ScriptValue::text("Stopped"), jpeg, Expect::PopoverPlaceholder,
       false},
      {"Spotify cover", spotify, "dock", ScriptValue::text("Playing"), ScriptValue::text(coverURL), Expect::Cover,
       true},
      {"Spotify cover while paused", spotify, "Popover", ScriptValue::text("Paused"), ScriptValue::text(coverURL),
       Expect::Cover, true},
      {"Spotify without a state", spotify, "dock", {}, ScriptValue::text(coverURL), Expect::Cover, true},
      {"Spotify empty URL", spotify, "Popover", ScriptValue::text("Playing"), ScriptValue::text(""),
       Expect::PopoverPlaceholder, true},
      {"Spotify no answer", spotify, "dock", ScriptValue::text("Playing"), {}, Expect::OffsetPlaceholder, true},
      {"Spotify URL that does not load", spotify, "dock", ScriptValue::text("Playing"),
       ScriptValue::text("https://covers.example/missing"), Expect::OffsetPlaceholder, true},
      {"Spotify URL of no image", spotify, "dock", ScriptValue::text("Playing"),
       ScriptValue::text("https://covers.example/page"), Expect::OffsetPlaceholder, true},
      {"Spotify local file URL", spotify, "Save Artwork", ScriptValue::text("Playing"),
       ScriptValue::text("file:///etc/passwd"), Expect::OffsetPlaceholder, true},
      {"Music cover", appleMusic, "Popover", ScriptValue::text("Playing"), jpeg, Expect::Cover, true},
      {"Music no data", appleMusic, "dock", ScriptValue::text("Playing"), {}, Expect::OffsetPlaceholder, true},
      {"Music empty data", appleMusic, "dock", ScriptValue::text("Playing"), ScriptValue::data({}),
       Expect::OffsetPlaceholder, true},
      {"Music bytes of no image", appleMusic, "Popover", ScriptValue::text("Playing"), ScriptValue::data(garbage),
       Expect::PopoverPlaceholder, true},
      {"Music text instead of data", appleMusic, "dock", ScriptValue::text("Playing"), ScriptValue::text(coverURL),
       Expect::OffsetPlaceholder, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    PlayerWorld desk(row.player);
    testsupport::FakeDataLoader web;
    web.pages[coverURL] = coverJpeg(3, 2);
    web.pages["https://covers.example/page"] = garbage;
    desk.script.answers["getSpotifyPlayerStateAS"] = row.state;
    desk.script.answers["getAppleMusicPlayerStateAS"] = row.state;
    desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = row.cover;
    desk.script.answers["getAppleMusicCurrentTrackArtworkAS"] = row.cover;

    const auto image = zentrel::currentArtwork(row.tag);

    ASSERT_NE(image, nullptr);
    switch (row.expected) {
      case Expect::PopoverPlaceholder:
        EXPECT_EQ(image, popoverPlaceholder());
        break;
      case Expect::OffsetPlaceholder:
        EXPECT_EQ(image, offsetPlaceholder());
        break;
      case Expect::Cover:
        EXPECT_EQ(image->pixelWidth(), 3);
        EXPECT_EQ(image->pixelHeight(), 2);
        break;
    }
    const auto sent = desk.script.sentHandlers();
    const bool coverAsked = std::find_if(sent.begin(), sent.end(), [](const std::string& handler) {
                              return handler.find("CurrentTrackArtwork") != std::string::npos;
                            }) != sent.end();
    EXPECT_EQ(coverAsked, row.coverAsked);
    EXPECT_EQ(desk.script.liveInstances, 0);
  }
}

TEST(Artwork, AsksTheStateThenTheCurrentPlayersCover) {
  PlayerWorld desk(spotify);
  testsupport::FakeDataLoader web;
  web.pages[coverURL] = coverJpeg(2, 2);
  desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(coverURL);

  zentrel::currentArtwork("dock");

  EXPECT_EQ(desk.script.sentHandlers(),
            (std::vector<std::string>{"getSpotifyPlayerStateAS", "getSpotifyCurrentTrackArtworkAS"}));
  EXPECT_EQ(web.requested, std::vector<std::string>{coverURL});
}

TEST(Artwork, OnlyWebAddressesAreLoaded) {
  PlayerWorld desk(spotify);
  testsupport::FakeDataLoader web;
  for (const char* url :
       {"file:///etc/passwd", "ftp://covers.example/a.jpg", "cover.jpg", "data:image/jpeg;base64,AA"}) {
    SCOPED_TRACE(url);
    desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(url);
    EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());
  }
  EXPECT_TRUE(web.requested.empty());
}

TEST(Artwork, WithoutTheScriptClassThePlaceholder) {
  PlayerWorld desk(appleMusic);
  desk.script.unregister();
  EXPECT_EQ(zentrel::currentArtwork("Popover"), popoverPlaceholder());
  EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());
}

}  // namespace
}  // namespace playertests
