/*
 * Tests how the program's status item shows the playing track and opens its popover.
 * statusItemTitle is checked on its own, as a function of a setting string and three fields. The
 * controller tests go through StatusWorld, which fakes a desktop with the Music app playing a
 * known track, calls awakeFromNib as at launch and records notification names from then on. Player
 * changes reach the controller through the distributed notification "com.apple.Music.playerInfo",
 * after which the item follows the newly scripted state. Popover placement, detaching and
 * reattaching are checked through the popover window's frame, style and level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/StatusMenuController.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"
#include "support/Text.h"

namespace {

using kit::ScriptValue;
using testsupport::repeated;

TEST(StatusItemTitle, FollowsTheChosenTrackInfo) {
  // 45 is the limit for a single field: 45 characters stand whole, and 46 are cut back to 45 plus
  // an ellipsis.
  const std::string title45 = repeated("t", 45);
  const std::string title46 = repeated("t", 46);
  // Each field is cut to its own limit before the fields are joined with " — ": 45 for one field,
  // 40 for each of two, and 35 for each of three. Empty fields drop out of the two-field form. In
  // the three-field form they stay as empty slots, except when only the album is left.
  static const struct {
    const char* name;
    const char* setting;
    std::string title, artist, album;
    // Empty means the item shows its icon and no title.
    std::optional<std::string> expected;
  } cases[] = {
      {"icon", "Icon", "Song", "Band", "Album", std::nullopt},
      {"an unknown value shows the icon", "Lyrics", "Song", "Band", "Album", std::nullopt},
      {"song", "Song", "Song", "Band", "Album", "Song"},
      {"artist", "Artist", "Song", "Band", "Album", "Band"},
      {"album", "Album", "Song", "Band", "Album", "Album"},
      {"an empty field shows an empty text", "Song", "", "Band", "Album", ""},
      {"45 characters stand whole", "Song", title45, "", "", title45},
      {"46 characters are cut to 45 and an ellipsis", "Song", title46, "", "", title45 + "…"},
      {"characters, not bytes, are counted", "Artist", "", repeated("é", 46), "", repeated("é", 45) + "…"},
      {"song and artist", "Song — Artist", "Song", "Band", "Album", "Song — Band"},
      {"song without artist", "Song — Artist", "Song", "", "Album", "Song"},
      {"artist without song", "Song — Artist", "", "Band", "Album", "Band"},
      {"40 and 41 characters", "Song — Artist", repeated("t", 41), repeated("a", 40), "",
       repeated("t", 40) + "… — " + repeated("a", 40)},
      {"all three", "Song — Artist — Album", "Song", "Band", "Album", "Song — Band — Album"},
      {"no artist keeps both separators", "Song — Artist — Album", "Song", "", "Album", "Song —  — Album"},
      {"no album ends in a separator", "Song — Artist — Album", "Song", "Band", "", "Song — Band — "},
      {"the album alone", "Song — Artist — Album", "", "", "Album", "Album"},
      {"35 and 36 characters", "Song — Artist — Album", repeated("t", 35), repeated("a", 36), "b",
       repeated("t", 35) + " — " + repeated("a", 35) + "… — b"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zentrel::statusItemTitle(row.setting, row.title, row.artist, row.album), row.expected);
  }
}

// Each row's title is `count` times one character as the reader sees it.
TEST(StatusItemTitle, CountsCharactersAsTheReaderSeesThem) {
  // Apart from the ASCII and CJK rows, each character here is made of several code points, and it
  // must still count as one.
  static const struct {
    const char* name;
    const char* character;
    int count;
    int kept;
  } cases[] = {
      {"ASCII, 44", "t", 44, 44},
      {"ASCII, 45", "t", 45, 45},
      {"ASCII, 46", "t", 46, 45},
      // Two regional indicators each.
      {"flags, 45", "\U0001F1EB\U0001F1F7", 45, 45},
      {"flags, 46", "\U0001F1EB\U0001F1F7", 46, 45},
      // A letter and a combining acute accent.
      {"decomposed accents, 45", "e\u0301", 45, 45},
      {"decomposed accents, 46", "e\u0301", 46, 45},
      {"stacked combining marks", "a\u0308\u0323\u0301", 46, 45},
      {"emoji with a skin tone", "\U0001F44D\U0001F3FD", 46, 45},
      {"joined emoji sequence", "\U0001F469\u200D\U0001F469\u200D\U0001F467", 46, 45},
      {"joined sequence with skin tones", "\U0001F469\U0001F3FD\u200D\U0001F91D\u200D\U0001F468\U0001F3FF", 46, 45},
      {"CJK, 45", "\u97F3", 45, 45},
      {"CJK, 46", "\u97F3", 46, 45},
      {"Hangul syllables from jamo", "\u1100\u1161\u11A8", 46, 45},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // A row keeps `kept` of its `count` characters and gains an ellipsis only when something was
    // cut: 46 flags give 45 flags and "…", while 45 give 45 and nothing more.
    const std::string expected =
        repeated(row.character, row.kept) + (row.kept < row.count ? "…" : "");
    EXPECT_EQ(zentrel::statusItemTitle("Song", repeated(row.character, row.count), "", ""), expected);
  }
  // The limits of the joined forms count the same way.
  EXPECT_EQ(zentrel::statusItemTitle("Song — Artist", repeated("e\u0301", 41), repeated("\U0001F1EB\U0001F1F7", 40), ""),
            repeated("e\u0301", 40) + "… — " + repeated("\U0001F1EB\U0001F1F7", 40));
  // In the three-field form an album standing alone is still held to 35 characters.
  EXPECT_EQ(zentrel::statusItemTitle("Song — Artist — Album", "", "", repeated("\U0001F44D\U0001F3FD", 36)),
            repeated("\U0001F44D\U0001F3FD", 35) + "…");
}

// A desktop where the Music app plays a known track, with the controller set up as at launch.
struct StatusWorld {
  StatusWorld() {
    // All scripted answers and settings are in place before awakeFromNib runs.
    world.workspace.setRunning(zentrel::musicBundleIdentifier);
    ScriptValue::List track;
    // The track info handler answers a list of title, artist and album, followed by the number
    // 200.
    for (const char* field : {"Song", "Band", "Album"}) track.push_back(ScriptValue::text(field));
    track.push_back(ScriptValue::number(200));
    script.answers["getAppleMusicCurrentTrackInfoAS"] = ScriptValue::list(std::move(track));
    script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Playing");
    defaults().setBool(true, "popoverOutsideClickCloses");
    controller->awakeFromNib();
    // Registered with no name to filter on and after awakeFromNib, so anything posted during
    // set-up is missing from posted.
    kit::NotificationCenter::defaultCenter().addObserverForName(std::nullopt, nullptr, [this](const kit::Notification& n) {
      posted.push_back(n.name);
    });
  }

  static kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }
  kit::Button& button() { return *controller->statusItem().button(); }

  // Declared before controller, so the fake desktop and scripted handlers exist when the
  // controller is constructed. Since members are destroyed in reverse order, they also outlive it.
  testsupport::AppWorld world;
  testsupport::ScriptedHandlers script;
  std::shared_ptr<zentrel::StatusMenuController> controller = std::make_shared<zentrel::StatusMenuController>();
  std::vector<std::string> posted;
};

TEST(StatusMenuController, TitleFollowsSettingAndPlayerState) {
  StatusWorld desk;
  EXPECT_EQ(desk.button().imagePosition(), kit::ImagePosition::ImageOnly) << "no setting: the icon";

  // The title follows the setting as soon as it changes, with no player notification in between.
  desk.defaults().setString("Song — Artist", "statusBarTrackInfo");
  EXPECT_EQ(desk.button().imagePosition(), kit::ImagePosition::NoImage);
  EXPECT_EQ(desk.button().attributedTitle().string(), "Song — Band");
  const auto& attributes = desk.button().attributedTitle().runs().front().attributes;
  EXPECT_EQ(attributes.font, kit::Font::menuBarFontOfSize(11));
  ASSERT_TRUE(attributes.paragraphStyle.has_value());
  EXPECT_EQ(attributes.paragraphStyle->firstLineHeadIndent, 4.0);

  desk.script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Paused");
  // Posting the Music app's player notification makes the controller act on the newly scripted
  // player state.
  kit::DistributedNotificationCenter::defaultCenter().postNotificationName("com.apple.Music.playerInfo");
  EXPECT_EQ(desk.button().imagePosition(), kit::ImagePosition::NoImage) << "a paused player keeps its text";

  desk.script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Stopped");
  kit::DistributedNotificationCenter::defaultCenter().postNotificationName("com.apple.Music.playerInfo");
  EXPECT_EQ(desk.button().imagePosition(), kit::ImagePosition::ImageOnly) << "a stopped player shows the icon";
}

TEST(StatusMenuController, ClickTogglesThePopoverUnderTheItem) {
  StatusWorld desk;
  // Where a panel at the top of the screen shows the item.
  desk.controller->statusItem().window().setFrame(kit::makeRect(700, 957, 40, 25), true);
  desk.button().sendAction();
  EXPECT_TRUE(desk.controller->popover().isShown());
  // posted holds exactly one name, so opening posts nothing else that the observer sees.
  EXPECT_EQ(desk.posted, std::vector<std::string>{zentrel::attachedPopoverShownNotification});
  EXPECT_TRUE(desk.controller->popover().animates()) << "animation is on again after showing";
  const kit::Rect item = desk.controller->statusItem().window().frame();
  const kit::Rect panel = desk.controller->popover().window().frame();
  EXPECT_DOUBLE_EQ(panel.origin.y + panel.size.height, item.origin.y) << "opens below the item";

  desk.button().sendAction();
  EXPECT_FALSE(desk.controller->popover().isShown());
  EXPECT_EQ(desk.posted.size(), 1u) << "closing posts nothing";
}

TEST(StatusMenuController, OutsideClickClosesOnlyWhenTheSettingSaysSo) {
  for (const bool closes : {true, false}) {
    // Each pass builds a new StatusWorld and then overrides the setting that StatusWorld made.
    SCOPED_TRACE(closes ? "transient" : "semi-transient");
    StatusWorld desk;
    // Changed after awakeFromNib and before the click, so the popover must honour the value in
    // force when it opens.
    desk.defaults().setBool(closes, "popoverOutsideClickCloses");
    desk.button().sendAction();
    desk.controller->popover().userClickedOutside();
    EXPECT_EQ(desk.controller->popover().isShown(), !closes);
  }
}

TEST(StatusMenuController, DetachAndReattach) {
  StatusWorld desk;
  auto& popover = desk.controller->popover();
  // An item in the bottom panel: no room below it, so the popover stands on the panel's strip.
  desk.controller->statusItem().window().setFrame(kit::makeRect(1400, 30, 1, 1), true);
  desk.button().sendAction();
  const kit::Rect shown = popover.window().frame();
  // The popover's bottom edge sits on the bottom of AppWorld's bottomDockVisibleFrame rather than
  // below the item.
  EXPECT_EQ(shown.origin.y, testsupport::AppWorld::bottomDockVisibleFrame.origin.y);
  popover.userDraggedAway();
  EXPECT_TRUE(popover.isDetached());
  EXPECT_FALSE(popover.window().isBorderless()) << "a detached popover is a window of its own";
  EXPECT_FALSE(popover.window().isAuxiliary());
  EXPECT_EQ(popover.window().level(), kit::normalWindowLevel) << "among the other windows, not over the panels";
  EXPECT_EQ(desk.posted.back(), zentrel::popoverDetachedNotification);
  popover.userClickedOutside();
  EXPECT_TRUE(popover.isShown()) << "an outside click leaves a detached popover open";

  // Where the user dragged it.
  popover.window().setFrame(kit::makeRect(200, 300, shown.size.width, shown.size.height), true);

  // Cleared so the check below sees only what reattaching posts. The observer records the test's
  // own post too.
  desk.posted.clear();
  kit::NotificationCenter::defaultCenter().postNotificationName(zentrel::reattachButtonClickedNotification);
  EXPECT_TRUE(popover.isShown());
  EXPECT_FALSE(popover.isDetached());
  // The frame it had before detaching, not the frame it was dragged to at (200, 300).
  EXPECT_EQ(popover.window().frame(), shown) << "back where it first opened";
  EXPECT_TRUE(popover.window().isBorderless());
  EXPECT_EQ(popover.window().level(), kit::statusWindowLevel) << "attached again, it hangs over the panel";
  EXPECT_TRUE(popover.animates());
  EXPECT_EQ(desk.posted, std::vector<std::string>{zentrel::reattachButtonClickedNotification})
      << "the re-show posts no \"Attached Popover Shown\"";

  popover.close();
  EXPECT_FALSE(popover.isShown()) << "a later close does not re-show";
}

TEST(StatusMenuController, EscapeClosesThePopoverAttachedOrDetached) {
  for (const bool detach : {false, true}) {
    SCOPED_TRACE(detach ? "detached" : "attached");
    StatusWorld desk;
    auto& popover = desk.controller->popover();
    desk.button().sendAction();
    if (detach) popover.userDraggedAway();
    // cancelOperation is what Escape sends to the window; it must close the popover in both states
    // and leave the item able to reopen it.
    popover.window().cancelOperation();
    EXPECT_FALSE(popover.isShown());
    desk.button().sendAction();
    EXPECT_TRUE(popover.isShown()) << "the item opens it again after Escape";
  }
}

}  // namespace
