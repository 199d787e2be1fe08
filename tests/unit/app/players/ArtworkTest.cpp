/*
 * Tests how zentrel::currentArtwork picks between the current player's cover and a placeholder
 * chosen by the tag, with no other input. Each test builds a PlayerWorld whose scripted handlers
 * give fixed answers, and a FakeDataLoader whose web pages arrive only when finishLoads is called.
 * Most tests call currentArtwork once, finish the loads, run the pending timers with world.time,
 * and then call it again. That sequence tells an answer ready at once from a web cover that
 * arrives later. Other tests check which handlers and URLs were asked for, that failed fetches are
 * retried, and how decoded covers are cached and sized.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "app/Global/ArtworkCache.h"
#include "support/FakeDataLoader.h"
#include "support/PlainPNG.h"

namespace playertests {
namespace {

using kit::ScriptValue;

// The one address whose page holds a cover in the table. Other tests append a track number to make
// distinct cover URLs.
constexpr const char* coverURL = "https://covers.example/ab67616d0000b273";

// What a row expects to see. By the table, the tag "Popover" gets the popover placeholder, while
// "dock" and "Save Artwork" get the offset placeholder.
enum class Expect { PopoverPlaceholder, OffsetPlaceholder, Cover };

TEST(Artwork, CoverOrPlaceholderForTheTag) {
  // A 3 by 2 cover, so a real cover can be told from either placeholder by its pixel size alone.
  const ScriptValue jpeg = ScriptValue::data(coverJpeg(3, 2));
  // Bytes that decode as no image. They are served as the "page" URL and also handed over directly
  // as Music data.
  static const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  const struct {
    const char* name;
    const char* player;
    const char* tag;
    ScriptValue state;
    ScriptValue cover;
    Expect expected;  // once any load has come back
    // Whether an artwork handler must have been sent. No player or a "Stopped" state means the
    // cover is never asked, so the state is read before the cover.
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
    // A fresh world for each row, so no running player or scripted answer carries over to the next
    // row.
    PlayerWorld desk(row.player);
    testsupport::FakeDataLoader web;
    web.pages[coverURL] = coverJpeg(3, 2);
    web.pages["https://covers.example/page"] = garbage;
    // Both players get the same answers. Only the handlers of the player that runs are sent, so
    // the other pair has no effect.
    desk.script.answers["getSpotifyPlayerStateAS"] = row.state;
    desk.script.answers["getAppleMusicPlayerStateAS"] = row.state;
    desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = row.cover;
    desk.script.answers["getAppleMusicCurrentTrackArtworkAS"] = row.cover;

    // Taken before any web load completes.
    const auto firstTry = zentrel::currentArtwork(row.tag);
    // Finishing the loads delivers the pages, and running pending timers lets any work queued by
    // the first call take effect before the second call.
    web.finishLoads();
    desk.world.time.runPending();
    const auto image = zentrel::currentArtwork(row.tag);

    // A cover from the web is never waited for: the first try shows the placeholder.
    const bool fromTheWeb = std::string(row.player) == spotify && row.expected == Expect::Cover;
    // Only a Spotify cover comes from the web. For it, the first try must be the tag's
    // placeholder. Every other row must already give its final image on the first call, including
    // Music data that decodes without waiting.
    EXPECT_EQ(firstTry, fromTheWeb ? (std::string(row.tag) == "Popover" ? popoverPlaceholder() : offsetPlaceholder())
                                   : image);
    // Never null, whatever went wrong.
    ASSERT_NE(image, nullptr);
    switch (row.expected) {
      case Expect::PopoverPlaceholder:
        EXPECT_EQ(image, popoverPlaceholder());
        break;
      case Expect::OffsetPlaceholder:
        EXPECT_EQ(image, offsetPlaceholder());
        break;
      case Expect::Cover:
        // The 3 by 2 size shows the served cover was decoded rather than a placeholder returned.
        EXPECT_EQ(image->pixelWidth(), 3);
        EXPECT_EQ(image->pixelHeight(), 2);
        break;
    }
    const auto sent = desk.script.sentHandlers();
    // Any handler naming "CurrentTrackArtwork" counts, so one check covers both players.
    const bool coverAsked = std::find_if(sent.begin(), sent.end(), [](const std::string& handler) {
                              return handler.find("CurrentTrackArtwork") != std::string::npos;
                            }) != sent.end();
    EXPECT_EQ(coverAsked, row.coverAsked);
    // Every script instance made for the two calls must be gone again.
    EXPECT_EQ(desk.script.liveInstances, 0);
  }
}

// No state answer is set here, yet the cover is still asked for, as in the "Spotify without a
// state" row.
TEST(Artwork, AsksTheStateThenTheCurrentPlayersCover) {
  PlayerWorld desk(spotify);
  testsupport::FakeDataLoader web;
  web.pages[coverURL] = coverJpeg(2, 2);
  desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(coverURL);

  // Only the order of sends and the requests matter here, so the result is ignored.
  zentrel::currentArtwork("dock");
  web.finishLoads();

  EXPECT_EQ(desk.script.sentHandlers(),
            (std::vector<std::string>{"getSpotifyPlayerStateAS", "getSpotifyCurrentTrackArtworkAS"}));
  // The cover URL is requested exactly once.
  EXPECT_EQ(web.requested, std::vector<std::string>{coverURL});
}

// A file URL, an ftp URL, a relative name and a data URL all give the dock placeholder, both at
// once and after pending work has run.
TEST(Artwork, OnlyWebAddressesAreLoaded) {
  PlayerWorld desk(spotify);
  testsupport::FakeDataLoader web;
  for (const char* url :
       {"file:///etc/passwd", "ftp://covers.example/a.jpg", "cover.jpg", "data:image/jpeg;base64,AA"}) {
    SCOPED_TRACE(url);
    desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(url);
    EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());
    desk.world.time.runPending();
    EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());
  }
  // None of these addresses reaches the loader.
  EXPECT_TRUE(web.requested.empty());
}

// With the script class unregistered, no handler can be sent, and each tag falls back to its own
// placeholder.
TEST(Artwork, WithoutTheScriptClassThePlaceholder) {
  PlayerWorld desk(appleMusic);
  desk.script.unregister();
  EXPECT_EQ(zentrel::currentArtwork("Popover"), popoverPlaceholder());
  EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());
}

// A server that never answers: every refresh goes on at once with the placeholder, and the one
// fetch under way is not started again.
TEST(Artwork, ACoverThatNeverComesLeavesThePlaceholderWithoutWaiting) {
  // The loader holds no page, and finishLoads is never called, so the single load stays open
  // throughout.
  PlayerWorld desk(spotify);
  testsupport::FakeDataLoader web;
  desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(coverURL);

  // Three refreshes a second apart. Each returns its placeholder at once instead of blocking on
  // the open load.
  for (int refresh = 0; refresh < 3; ++refresh) {
    SCOPED_TRACE(refresh);
    EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());
    EXPECT_EQ(zentrel::currentArtwork("Popover"), popoverPlaceholder());
    desk.world.time.runFor(1.0);
  }
  // One request in all: the open fetch is not started again while it is pending.
  EXPECT_EQ(web.requested, std::vector<std::string>{coverURL});
  EXPECT_EQ(web.pendingLoads(), 1u);
}

// The first load finds no page and fails. The page is then added, and the next refresh must
// request the URL again instead of remembering the failure.
TEST(Artwork, AFailedFetchIsTriedAgainAtTheNextRefresh) {
  PlayerWorld desk(spotify);
  testsupport::FakeDataLoader web;
  desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(coverURL);

  zentrel::currentArtwork("dock");
  web.finishLoads();  // the page is missing
  desk.world.time.runPending();
  web.pages[coverURL] = coverJpeg(5, 5);
  // This refresh starts the second fetch and still shows the placeholder until that load finishes.
  EXPECT_EQ(zentrel::currentArtwork("dock"), offsetPlaceholder());
  web.finishLoads();
  desk.world.time.runPending();

  const auto cover = zentrel::currentArtwork("dock");
  EXPECT_EQ(cover->pixelWidth(), 5);
  // Two requests for the same URL: the failed one and the retry.
  EXPECT_EQ(web.requested, (std::vector<std::string>{coverURL, coverURL}));
}

// Each cover is decoded once, however many surfaces refresh it, and only the last few are kept.
TEST(Artwork, CoversAreDecodedOnceAndOnlyAFewAreKept) {
  PlayerWorld desk(spotify);
  testsupport::FakeDataLoader web;
  // Shows one cover URL and returns what the dock displays once the fetch has finished. It returns
  // the first try if that was already a cover, so a cached cover returns its first image.
  const auto coverAt = [&](const std::string& url) {
    desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(url);
    const auto image = zentrel::currentArtwork("dock");
    web.finishLoads();
    desk.world.time.runPending();
    return image == offsetPlaceholder() ? zentrel::currentArtwork("dock") : image;
  };
  std::vector<std::string> urls;
  // The loop runs with <=, so it makes capacity + 1 distinct covers, one more than the cache
  // holds.
  for (std::size_t track = 0; track <= zentrel::ArtworkCache::capacity; ++track) {
    urls.push_back(std::string(coverURL) + std::to_string(track));
    web.pages[urls.back()] = coverJpeg(2, 2);
  }
  const auto first = coverAt(urls[0]);
  // The same pointer back means the cached image was reused, not decoded again.
  EXPECT_EQ(coverAt(urls[0]), first) << "the same decoded cover";
  // Showing every later cover pushes urls[0], the oldest, out of the cache.
  for (std::size_t track = 1; track < urls.size(); ++track) coverAt(urls[track]);
  // Cleared so that the next check counts only the refetch.
  web.requested.clear();

  EXPECT_NE(coverAt(urls[0]), first) << "the oldest cover was let go";
  // The evicted cover is fetched anew, and only it.
  EXPECT_EQ(web.requested, std::vector<std::string>{urls[0]});
}

TEST(Artwork, AHugeMusicCoverIsDecodedOnceToTheDisplaySize) {
  PlayerWorld desk(appleMusic);
  desk.script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Playing");
  // Music hands over an 8192 by 8192 PNG directly as data, so no web load is involved.
  desk.script.answers["getAppleMusicCurrentTrackArtworkAS"] = ScriptValue::data(testsupport::plainPNG(8192, 8192, 1));

  const auto dock = zentrel::currentArtwork("dock");
  // A second's worth of timers runs, so any deferred work finishes before the second refresh.
  desk.world.time.runFor(1.0);
  const auto secondTry = zentrel::currentArtwork("dock");

  ASSERT_NE(dock, offsetPlaceholder());
  // Both sides are brought down to kit::Image::maximumDisplaySide, since the source is square.
  EXPECT_EQ(dock->pixelWidth(), kit::Image::maximumDisplaySide);
  EXPECT_EQ(dock->pixelHeight(), kit::Image::maximumDisplaySide);
  // Pointer equality shows the second refresh reused the decoded image.
  EXPECT_EQ(secondTry, dock) << "decoded once across the two refreshes";
}

}  // namespace
}  // namespace playertests
