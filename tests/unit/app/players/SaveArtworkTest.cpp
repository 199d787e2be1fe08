/*
 * Exercises the save-the-cover action end to end. Each test builds a SaveWorld, whose fake script
 * answers a playing track with a 4 × 3 JPEG cover and whose Downloads folder is redirected into
 * the test's temporary folder. It then calls saveArtworkToDownloads and compares the complete
 * listing of that temporary folder with the one file expected. The rows cover how album titles
 * become file names, replacing an older file, and cutting an overlong name at a character
 * boundary. They also check that placeholders, a missing folder or a taken name leave nothing
 * behind. The streaming client's cover comes through a fake loader and the world's clock, so the
 * test decides when the load ends and when the deferred write runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "app/Global/ArtworkCache.h"
#include "kit/foundation/UserDirectories.h"
#include "support/FakeDataLoader.h"
#include "support/Text.h"

namespace playertests {
namespace {

namespace fs = std::filesystem;
using kit::ScriptValue;

// The Music app playing a track of `album` with a 4 × 3 cover, and a Downloads folder of the
// test's own.
class SaveWorld : public PlayerWorld {
 public:
  // Both players get answers, so either can be chosen. The durations 200 and 200000 both mean 200
  // seconds, because the streaming client counts milliseconds and the Music app counts seconds.
  explicit SaveWorld(const std::string& album, const char* player = appleMusic)
      : PlayerWorld(player), downloads(world.folder / "Downloads") {
    fs::create_directory(downloads);
    // Every save in this world resolves Downloads to the test's own folder. The destructor clears
    // the override, so later tests do not inherit a path into a folder that is gone.
    kit::UserDirectories::setDownloadsDirectoryOverride(downloads);
    script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Playing");
    script.answers["getAppleMusicCurrentTrackArtworkAS"] = ScriptValue::data(coverJpeg(4, 3));
    script.answers["getAppleMusicCurrentTrackInfoAS"] = ScriptValue::list(
        {ScriptValue::text("Song"), ScriptValue::text("Band"), ScriptValue::text(album), ScriptValue::number(200)});
    script.answers["getSpotifyPlayerStateAS"] = ScriptValue::text("Playing");
    script.answers["getSpotifyCurrentTrackInfoAS"] = ScriptValue::list(
        {ScriptValue::text("Song"), ScriptValue::text("Band"), ScriptValue::text(album), ScriptValue::number(200000)});
  }
  ~SaveWorld() { kit::UserDirectories::setDownloadsDirectoryOverride(std::nullopt); }

  // Every file and folder under the test's temporary folder, relative to it.
  std::set<std::string> everything() const {
    std::set<std::string> paths;
    // The listing includes the Downloads folder itself. An untouched world therefore gives
    // {"Downloads"}, and a world whose Downloads was removed gives an empty set.
    for (const auto& entry : fs::recursive_directory_iterator(world.folder))
      paths.insert(fs::relative(entry.path(), world.folder).string());
    return paths;
  }

  fs::path downloads;
};

std::vector<std::uint8_t> contents(const fs::path& path) {
  // A path that cannot be opened yields an empty vector rather than an error.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SaveArtwork, WritesTheCoverAsAlbumJpegDirectlyInDownloads) {
  static const struct {
    const char* name;
    std::string album;
    std::string fileName;
  } cases[] = {
      {"plain title", "Blue", "Blue.jpeg"},
      {"empty title", "", "Album Cover.jpeg"},
      {"slash", "AC/DC Live", "AC\u2215DC Live.jpeg"},
      {"only a slash", "/", "\u2215.jpeg"},
      {"climbing out", "../../etc/x", "..\u2215..\u2215etc\u2215x.jpeg"},
      {"absolute", "/etc/passwd", "\u2215etc\u2215passwd.jpeg"},
      {"a/b", "a/b", "a\u2215b.jpeg"},
      {"dot", ".", "Album Cover.jpeg"},
      {"dot dot", "..", "Album Cover.jpeg"},
      {"embedded NUL", std::string("a\0b", 3), "a_b.jpeg"},
      {"not ASCII", "Café del Mar", "Café del Mar.jpeg"},
      {"only invalid UTF-8", "\xff\xfe", "Album Cover.jpeg"},
      {"a newline", "Side A\nSide B", "Side A_Side B.jpeg"},
  };
  // Slashes become U+2215 so a title never adds a folder level. An empty title, ".", "..", or a
  // title of only invalid UTF-8 falls back to "Album Cover.jpeg". NUL and newline become "_".
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    SaveWorld desk(row.album);

    zentrel::saveArtworkToDownloads();

    // The exact set proves nothing was written elsewhere. For example, "../../etc/x" must stay one
    // file directly inside Downloads.
    EXPECT_EQ(desk.everything(), (std::set<std::string>{"Downloads", "Downloads/" + row.fileName}));
    const auto saved = kit::Image::imageWithData(contents(desk.downloads / row.fileName));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->pixelWidth(), 4);
    EXPECT_EQ(saved->pixelHeight(), 3);
  }
}

TEST(SaveArtwork, ReplacesAnOlderFileOfTheSameName) {
  SaveWorld desk("Blue");
  std::ofstream(desk.downloads / "Blue.jpeg") << "an older cover";

  zentrel::saveArtworkToDownloads();

  const auto saved = contents(desk.downloads / "Blue.jpeg");
  // The first two bytes show the file now holds the JPEG, not the older text. The listing shows no
  // second, renamed copy.
  ASSERT_GE(saved.size(), 2u);
  EXPECT_EQ(saved[0], 0xFF);
  EXPECT_EQ(saved[1], 0xD8);  // a JPEG's start of image
  EXPECT_EQ(desk.everything(), (std::set<std::string>{"Downloads", "Downloads/Blue.jpeg"}));
}

TEST(SaveArtwork, ATitleTooLongForAFileNameIsCutAtACharacter) {
  // 200 two-byte characters make 400 bytes, past the 255-byte name limit. With ".jpeg" taking 5
  // bytes, at most 250 bytes, or 125 characters, can stay.
  const std::string album = testsupport::repeated("\u00e9", 200);  // two bytes each
  SaveWorld desk(album);

  zentrel::saveArtworkToDownloads();

  const auto files = desk.everything();
  ASSERT_EQ(files.size(), 2u);
  // The set is sorted, and "Downloads" sorts before "Downloads/…", so the last entry is the saved
  // file.
  const std::string name = fs::path(*files.rbegin()).filename().string();
  EXPECT_LE(name.size(), 255u);
  EXPECT_TRUE(name.ends_with(".jpeg"));
  const std::string kept = name.substr(0, name.size() - 5);
  // An odd byte count would mean a two-byte character was split in half.
  EXPECT_EQ(kept.size() % 2, 0u) << "no half character";
  EXPECT_TRUE(album.starts_with(kept));
}

TEST(SaveArtwork, WritesNothingForThePlaceholder) {
  static const struct {
    const char* name;
    const char* player;
    ScriptValue state;
    ScriptValue cover;
  } cases[] = {
      {"no player", noPlayer, ScriptValue::text("Playing"), ScriptValue::data(coverJpeg(4, 3))},
      {"stopped", appleMusic, ScriptValue::text("Stopped"), ScriptValue::data(coverJpeg(4, 3))},
      {"no cover", appleMusic, ScriptValue::text("Playing"), ScriptValue()},
      {"bytes of no image", appleMusic, ScriptValue::text("Playing"), ScriptValue::data({1, 2, 3})},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    SaveWorld desk("Blue");
    // The "no player" row quits the Music app in the fake workspace; the other rows keep it
    // running.
    if (std::string(row.player) == noPlayer) desk.world.workspace.quit(zentrel::musicBundleIdentifier);
    desk.script.answers["getAppleMusicPlayerStateAS"] = row.state;
    desk.script.answers["getAppleMusicCurrentTrackArtworkAS"] = row.cover;

    zentrel::saveArtworkToDownloads();

    EXPECT_EQ(desk.everything(), std::set<std::string>{"Downloads"});
    const auto sent = desk.script.sentHandlers();
    // The track info handler is never sent, showing that the album is looked up only after a
    // usable cover is in hand.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "getAppleMusicCurrentTrackInfoAS"), 0)
        << "the album is not even asked for";
  }
}

// The streaming client's cover is fetched in the background: a save asked for before it has come
// waits for it, off the main thread, and writes it under the album of the track it was asked for;
// a cover that does not come writes nothing and says so in one line.
TEST(SaveArtwork, ACoverStillOnItsWayIsSavedWhenItComes) {
  static const struct {
    const char* name;
    bool loads;
  } cases[] = {
      {"the cover comes", true},
      {"the cover does not come", false},
  };
  constexpr const char* coverURL = "https://covers.example/ab67616d0000b273";
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    testsupport::FakeDataLoader web;
    // The cache is shared, so a cover left by an earlier row would make the save immediate and
    // skip the waiting path.
    zentrel::ArtworkCache::shared().removeAll();
    SaveWorld desk("Blue", spotify);
    desk.script.answers["getSpotifyCurrentTrackArtworkAS"] = ScriptValue::text(coverURL);
    if (row.loads) web.pages[coverURL] = coverJpeg(4, 3);

    zentrel::saveArtworkToDownloads();
    // Nothing is written while the fake load is still open.
    EXPECT_EQ(desk.everything(), std::set<std::string>{"Downloads"}) << "the cover has not come yet";
    // The next track starts before the cover comes.
    desk.script.answers["getSpotifyCurrentTrackInfoAS"] = ScriptValue::list(
        {ScriptValue::text("Next"), ScriptValue::text("Band"), ScriptValue::text("Red"), ScriptValue::number(1000)});
    testing::internal::CaptureStderr();
    // Finishing the loads alone is not enough. The clock's pending work must also run for the
    // deferred write to happen, and stderr is captured across both steps.
    web.finishLoads();
    desk.world.time.runPending();
    const std::string log = testing::internal::GetCapturedStderr();

    if (row.loads) {
      EXPECT_EQ(desk.everything(), (std::set<std::string>{"Downloads", "Downloads/Blue.jpeg"}));
      const auto saved = kit::Image::imageWithData(contents(desk.downloads / "Blue.jpeg"));
      ASSERT_NE(saved, nullptr);
      EXPECT_EQ(saved->pixelWidth(), 4);
      EXPECT_TRUE(log.empty()) << log;
    } else {
      EXPECT_EQ(desk.everything(), std::set<std::string>{"Downloads"});
      // A failed load must log exactly one line, and that line must mention the cover.
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
      EXPECT_NE(log.find("cover"), std::string::npos) << log;
    }
  }
}

TEST(SaveArtwork, FailsSilentlyWithoutADownloadsFolder) {
  SaveWorld desk("Blue");
  // With Downloads removed, the temporary folder is empty. Success means it stays empty and no
  // alert was raised.
  fs::remove(desk.downloads);

  zentrel::saveArtworkToDownloads();

  EXPECT_TRUE(desk.everything().empty());
  EXPECT_TRUE(desk.world.alerts.empty());
}

TEST(SaveArtwork, LeavesNothingBehindWhenTheNameIsTaken) {
  SaveWorld desk("Blue");
  // A directory already holds the target name. It must survive as a directory, and no temporary or
  // renamed file may be left beside it.
  fs::create_directory(desk.downloads / "Blue.jpeg");

  zentrel::saveArtworkToDownloads();

  EXPECT_EQ(desk.everything(), (std::set<std::string>{"Downloads", "Downloads/Blue.jpeg"}));
  EXPECT_TRUE(fs::is_directory(desk.downloads / "Blue.jpeg"));
}

}  // namespace
}  // namespace playertests
