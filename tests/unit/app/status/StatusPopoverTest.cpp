/*
 * Tests the status popover's view controller against a scripted desktop. webSearchURL is checked
 * on its own. The popover tests build a PopoverDesk, which scripts the Music app's answers, loads
 * the controller from the storyboard and lets the fake clock run briefly, and then read the shown
 * views through the controller's weak outlets. Changes reach the popover through workspace
 * launches and quits, local and distributed notifications, user-defaults changes and direct calls
 * to its actions. Most expectations read the views right after such a change. One test walks the
 * whole view tree for shown texts and compares their frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/StatusMenuController.h"
#include "app/ViewControllers/BottomViewController.h"
#include "app/ViewControllers/StatusPopoverViewController.h"
#include "app/ViewControllers/WebSearch.h"
#include "kit/appkit/Storyboard.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"

namespace {

using kit::ScriptValue;
using zentrel::StatusPopoverViewController;

// The prefix is put in front as given. In the query, "&" is dropped and each non-overlapping pair
// of spaces, taken left to right, becomes one, so three spaces become two. Question marks stay
// unless dropQuestionMarks is set. "+", "=" and "/" stay as they are. Other bytes are
// percent-encoded from UTF-8: "é" becomes %C3%A9 and "#" becomes %23.
TEST(WebSearchURL, CleansAndEncodesTheQuery) {
  static const struct {
    const char* name;
    const char* query;
    bool dropQuestionMarks;
    const char* expected;
  } cases[] = {
      {"the ampersand goes and the double space it leaves becomes one", "Ace & Bell Blue", false, "P/Ace%20Bell%20Blue"},
      {"three spaces leave two", "a   b", false, "P/a%20%20b"},
      {"question marks stay unencoded", "Why? Not", false, "P/Why?%20Not"},
      {"the chords search drops them", "Why? Not", true, "P/Why%20Not"},
      {"plus, equals and slash stay", "a+b=c/d", false, "P/a+b=c/d"},
      {"UTF-8 bytes are escaped", "Café #1", false, "P/Caf%C3%A9%20%231"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zentrel::webSearchURL("P/", row.query, row.dropQuestionMarks), row.expected);
  }
}

// The popover of the program's status item, loaded, on a desktop where the Music app may play.
struct PopoverDesk {
  // With musicRuns false no player is running, which makes the popover show the launch message.
  explicit PopoverDesk(bool musicRuns = true) {
    if (musicRuns) world.workspace.setRunning(zentrel::musicBundleIdentifier);
    // The track info answers title "Blue", artist "Ace & Bell", an album and a duration of 200,
    // which shows as 3:20. The progress of 75 shows as 1:15.
    script.answers["getAppleMusicCurrentTrackInfoAS"] = ScriptValue::list(
        {ScriptValue::text("Blue"), ScriptValue::text("Ace & Bell"), ScriptValue::text("Album"), ScriptValue::number(200)});
    script.answers["getAppleMusicCurrentTrackProgressAS"] = ScriptValue::number(75);
    script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Playing");
    popover = kit::Storyboard("Zentrel").instantiateController<StatusPopoverViewController>("Status Popover View Controller");
    // Asked for here so the view is loaded before the clock runs.
    popover->view();
    // Advances the fake clock by 0.1 s, so work that loading scheduled on it has had its time
    // before any test reads the views.
    world.time.runFor(0.1);
  }

  // What the user sees of the player layout: logo, controls, save, bar, counters, links, message.
  std::vector<bool> layout() const {
    // Each entry is true when that view is not hidden. The order matches the comment above and the
    // two expected layouts below.
    return {!popover->playerLogoButton.lock()->isHidden(),  !popover->playerControlsView.lock()->isHidden(),
            !popover->saveArtworkButton.lock()->isHidden(), !popover->progressBar.progressBarProgressView.lock()->isHidden(),
            !popover->counterView.lock()->isHidden(),       !popover->linksView.lock()->isHidden(),
            !popover->launchMusicPlayerMessageView.lock()->isHidden()};
  }
  static void post(const char* name) { kit::NotificationCenter::defaultCenter().postNotificationName(name); }

  testsupport::AppWorld world;
  testsupport::ScriptedHandlers script;
  std::shared_ptr<StatusPopoverViewController> popover;
};

// The two layouts are exact opposites: either the player's views show or the launch message does.
const std::vector<bool> playerLayout{true, true, true, true, true, true, false};
const std::vector<bool> messageLayout{false, false, false, false, false, false, true};

TEST(StatusPopover, ShowsThePlayersTrack) {
  PopoverDesk desk;
  EXPECT_EQ(desk.layout(), playerLayout);
  EXPECT_EQ(desk.popover->trackTitleButton.lock()->title(), "Blue");
  EXPECT_EQ(desk.popover->trackArtistButton.lock()->title(), "Ace & Bell");
  EXPECT_EQ(desk.popover->counterElapsed.lock()->stringValue(), "1:15");
  EXPECT_EQ(desk.popover->counterDuration.lock()->stringValue(), "3:20");
  EXPECT_EQ(desk.popover->playPauseButton.lock()->image()->symbolName(), "pause.fill");
  EXPECT_EQ(desk.popover->heartButton.lock()->title(), "♡");
  EXPECT_EQ(desk.popover->heartButton.lock()->accessibilityLabel(), "Love");
  EXPECT_TRUE(desk.popover->windowControlsView.lock()->isHidden());
}

TEST(StatusPopover, LayoutFollowsPlayersStartingAndQuitting) {
  PopoverDesk desk(false);
  EXPECT_EQ(desk.layout(), messageLayout);
  EXPECT_TRUE(desk.popover->heartButton.lock()->isHidden());

  // Launching the Music app through the workspace is enough to switch the layout; no popover
  // method is called.
  desk.world.workspace.launch(zentrel::musicBundleIdentifier);
  EXPECT_EQ(desk.layout(), playerLayout);
  EXPECT_FALSE(desk.popover->heartButton.lock()->isHidden()) << "the Music app's heart shows";

  desk.world.workspace.launch(zentrel::spotifyBundleIdentifier);
  desk.world.workspace.quit(zentrel::spotifyBundleIdentifier);
  EXPECT_EQ(desk.layout(), playerLayout) << "the other player still runs";

  desk.world.workspace.quit(zentrel::musicBundleIdentifier);
  EXPECT_EQ(desk.layout(), messageLayout);
  EXPECT_TRUE(desk.popover->heartButton.lock()->isHidden());
}

TEST(StatusPopover, WindowControlsShowOnlyWhileDetached) {
  PopoverDesk desk;
  std::vector<std::string> posted;
  // Listens for the reattach notification only, so posted shows whether the button posted it. The
  // token is removed at the end so no later test sees this observer.
  auto token = kit::NotificationCenter::defaultCenter().addObserverForName(
      zentrel::reattachButtonClickedNotification, nullptr, [&](const kit::Notification& n) { posted.push_back(n.name); });
  desk.post(zentrel::popoverDetachedNotification);
  EXPECT_FALSE(desk.popover->windowControlsView.lock()->isHidden());
  desk.post(zentrel::attachedPopoverShownNotification);
  EXPECT_TRUE(desk.popover->windowControlsView.lock()->isHidden());

  desk.post(zentrel::popoverDetachedNotification);
  // Clicking the reattach button hides the window controls at once and posts the reattach
  // notification once.
  desk.popover->reattachButton.lock()->performClick();
  EXPECT_TRUE(desk.popover->windowControlsView.lock()->isHidden());
  EXPECT_EQ(posted, std::vector<std::string>{zentrel::reattachButtonClickedNotification});
  kit::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(StatusPopover, NotificationsOfTheOtherPlayerChangeNothing) {
  PopoverDesk desk;
  desk.script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Paused");
  // The streaming client's notification must not make the popover pick up the Music app's changed
  // state. Only the Music app's own notification does, turning the button to play.
  kit::DistributedNotificationCenter::defaultCenter().postNotificationName("com.spotify.client.PlaybackStateChanged");
  EXPECT_EQ(desk.popover->playPauseButton.lock()->image()->symbolName(), "pause.fill");
  kit::DistributedNotificationCenter::defaultCenter().postNotificationName("com.apple.Music.playerInfo");
  EXPECT_EQ(desk.popover->playPauseButton.lock()->image()->symbolName(), "play.fill");
}

TEST(StatusPopover, HeartTogglesTheMusicAppsLovedState) {
  PopoverDesk desk;
  desk.script.answers["getAppleMusicCurrentTrackLovedAS"] = ScriptValue::boolean(true);
  // After the click the loved state is read back from the player, and the heart follows that
  // answer.
  desk.popover->heartButton.lock()->performClick();
  EXPECT_EQ(desk.script.sentHandlers().back(), "getAppleMusicCurrentTrackLovedAS") << "read back after the toggle";
  const auto heart = desk.popover->heartButton.lock();
  EXPECT_EQ(heart->title(), "♥");
  EXPECT_EQ(heart->contentTintColor(), kit::Color::systemRedColor());
  EXPECT_EQ(heart->accessibilityLabel(), "Unlove");
}

TEST(StatusPopover, RepeatShowsThePlayersMode) {
  PopoverDesk desk;
  desk.script.answers["getAppleMusicRepeatStateAS"] = ScriptValue::text("one");
  desk.popover->repeatButton.lock()->performClick();
  // Shuffle and repeat are read after the clock runs 0.02 s, so the button shows the scripted
  // mode.
  desk.world.time.runFor(0.02);
  const auto repeat = desk.popover->repeatButton.lock();
  EXPECT_EQ(repeat->image()->symbolName(), "repeat.1");
  EXPECT_EQ(repeat->image()->accessibilityDescription(), "Repeat Song");
  EXPECT_EQ(repeat->contentTintColor(), kit::Color::magentaColor());
}

TEST(StatusPopover, ShuffleAndRepeatAreDimmedWhileOff) {
  // Full opacity marks a mode that is on and 0.5 one that is off. Any repeat mode other than
  // "off", such as "all" or "one", counts as on.
  const struct {
    const char* name;
    bool shuffle;
    const char* repeat;
    double shuffleOpacity;
    double repeatOpacity;
  } cases[] = {
      {"both on", true, "all", 1.0, 1.0},
      {"both off", false, "off", 0.5, 0.5},
      {"shuffle on, repeat off", true, "off", 1.0, 0.5},
      {"shuffle off, repeat one", false, "one", 0.5, 1.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    PopoverDesk desk;
    desk.script.answers["getAppleMusicShuffleStateAS"] = ScriptValue::boolean(row.shuffle);
    desk.script.answers["getAppleMusicRepeatStateAS"] = ScriptValue::text(row.repeat);
    desk.popover->scheduleShuffleRepeatUpdate();
    desk.world.time.runFor(0.02);
    const auto shuffle = desk.popover->shuffleButton.lock();
    const auto repeat = desk.popover->repeatButton.lock();
    // The dimming is read from each button's layer, so both buttons must have one.
    ASSERT_TRUE(shuffle->layer());
    ASSERT_TRUE(repeat->layer());
    EXPECT_EQ(shuffle->layer()->opacity(), row.shuffleOpacity);
    EXPECT_EQ(repeat->layer()->opacity(), row.repeatOpacity);
  }
}

TEST(StatusPopover, ColourPreferenceTintsBarAndOnButtons) {
  PopoverDesk desk;
  // Setting the preference alone retints the bar's layer and the on colour of the shuffle and
  // repeat buttons.
  kit::UserDefaults::standard().setString("Teal", "popoverProgressBarColor");
  EXPECT_EQ(desk.popover->progressBar.progressBarLayer->backgroundColor(), kit::Color::systemTealColor());
  EXPECT_EQ(desk.popover->shuffleRepeatButtonsColorOn, kit::Color::systemTealColor());
  // The lower-case name gives the same colour as "Teal".
  kit::UserDefaults::standard().setString("teal", "popoverProgressBarColor");
  EXPECT_EQ(desk.popover->shuffleRepeatButtonsColorOn, kit::Color::systemTealColor());
}

TEST(StatusPopover, SearchesOpenTheirServices) {
  PopoverDesk desk;
  // Each search opens one URL, in call order. The lyrics search gets artist then title with "&"
  // dropped; the web search gets the artist and the word "music".
  desk.popover->searchGenius();
  desk.popover->searchDuckDuckGo();
  ASSERT_EQ(desk.world.workspace.openedURLs.size(), 2u);
  EXPECT_EQ(desk.world.workspace.openedURLs[0], zentrel::lyricsSearchPrefix() + "Ace%20Bell%20Blue");
  EXPECT_EQ(desk.world.workspace.openedURLs[1], zentrel::webSearchPrefix() + "Ace%20Bell%20music");
}

TEST(StatusPopover, LinksIntoTheStreamingClientNeedItAndTheWebAPI) {
  PopoverDesk desk;
  desk.popover->trackTitleButton.lock()->performClick();
  EXPECT_TRUE(desk.world.workspace.openedURLs.empty()) << "the Music app has no links";
}

TEST(StatusPopover, LaunchesAPlayerWithoutArguments) {
  PopoverDesk desk(false);
  // Launch requests are recorded by bundle identifier in the order they were asked for.
  desk.popover->launchSpotify();
  desk.popover->launchAppleMusic();
  EXPECT_EQ(desk.world.workspace.launchRequests,
            (std::vector<std::string>{zentrel::spotifyBundleIdentifier, zentrel::musicBundleIdentifier}));
  EXPECT_EQ(desk.layout(), messageLayout) << "the layout waits for the launch notification";
}

TEST(StatusPopover, ALaunchThatStartsNothingSaysSoInTheMessage) {
  PopoverDesk desk(false);
  const auto note = desk.popover->launchFailureTextField.lock();
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->isHidden());
  // With both players marked not installed, each launch sets the note to its own message. The
  // Music app's launch says that no player at all is installed.
  desk.world.workspace.notInstalled = {zentrel::spotifyBundleIdentifier, zentrel::musicBundleIdentifier};
  desk.popover->launchSpotify();
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->stringValue(), "The streaming client is not installed.");
  desk.popover->launchAppleMusic();
  EXPECT_EQ(note->stringValue(), "No music player is installed.");

  desk.world.workspace.notInstalled.clear();
  desk.popover->launchAppleMusic();
  EXPECT_TRUE(note->isHidden()) << "a launch that starts a player clears the note";
}

// Views that draw text, shown, with their frames in the root view's coordinates.
void collectShownTexts(const kit::View& view, kit::Point origin, std::vector<std::pair<std::string, kit::Rect>>& texts) {
  // A hidden view hides its whole subtree, so nothing under it is collected.
  if (view.isHidden()) return;
  // Moves the frame into root coordinates by adding the parent's origin: a view at (5, 5) inside
  // one at (10, 20) lands at (15, 25).
  const kit::Rect frame{{origin.x + view.frame().origin.x, origin.y + view.frame().origin.y}, view.frame().size};
  if (const auto* field = dynamic_cast<const kit::TextField*>(&view)) texts.emplace_back(field->stringValue(), frame);
  // A button with an image counts as an icon rather than a text and is skipped, but its subviews
  // are still walked.
  if (const auto* button = dynamic_cast<const kit::Button*>(&view); button && !button->image())
    texts.emplace_back(button->title(), frame);
  for (const auto& subview : view.subviews()) collectShownTexts(*subview, frame.origin, texts);
}

bool overlap(const kit::Rect& a, const kit::Rect& b) {
  // Uses strict comparisons, so rectangles that only touch do not overlap: (0, 0, 10, 10) and (10,
  // 0, 5, 5) share an edge and pass.
  return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
         a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// With no player, every text lies inside the popover, clear of the cover and of each other; the
// note of a failed launch too.
TEST(StatusPopover, NoPlayerTextsKeepClearOfTheCoverAndEachOther) {
  PopoverDesk desk(false);
  // Only the Music app is marked not installed, so launchAppleMusic below puts the failure note
  // among the texts.
  desk.world.workspace.notInstalled = {zentrel::musicBundleIdentifier};
  desk.popover->launchAppleMusic();
  const auto root = desk.popover->view();
  // The bounds start at (0, 0) with the root's size, matching the coordinates collectShownTexts
  // builds from the root's subviews.
  const kit::Rect bounds{{0, 0}, root->frame().size};
  const kit::Rect cover = desk.popover->artworkButton.lock()->frame();
  std::vector<std::pair<std::string, kit::Rect>> texts;
  for (const auto& subview : root->subviews()) collectShownTexts(*subview, {0, 0}, texts);
  ASSERT_GE(texts.size(), 4u) << "the message, two launch buttons and the note";
  // Each pair of texts is checked once, since other starts after index.
  for (std::size_t index = 0; index < texts.size(); ++index) {
    const auto& [text, frame] = texts[index];
    SCOPED_TRACE("\"" + text + "\"");
    EXPECT_FALSE(overlap(frame, cover));
    EXPECT_TRUE(frame.origin.x >= 0 && frame.origin.y >= 0 && frame.origin.x + frame.size.width <= bounds.size.width &&
                frame.origin.y + frame.size.height <= bounds.size.height);
    for (std::size_t other = index + 1; other < texts.size(); ++other)
      EXPECT_FALSE(overlap(frame, texts[other].second)) << "and \"" << texts[other].first << "\"";
  }
}

TEST(StatusPopover, MenuHoldsSettingsAboutAndQuit) {
  PopoverDesk desk;
  std::vector<std::string> titles;
  // Separators are left out, so the list names only the menu's titled items.
  for (const auto& item : desk.popover->hamburgerMenu->items())
    if (!item->isSeparatorItem()) titles.push_back(item->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Settings…", "About Zentrel", "Quit Zentrel"}));
  EXPECT_EQ(desk.popover->hamburgerMenuItem.lock()->image()->symbolName(), "line.horizontal.3");
}

}  // namespace

namespace {

TEST(StatusPopover, StreamingHeartFollowsTheSavedStateAfterAToggle) {
  PopoverDesk desk(false);
  desk.world.workspace.setRunning(zentrel::spotifyBundleIdentifier);
  // webAPIConnected is a program-wide global, set here before updateHeartButton reads it.
  zentrel::webAPIConnected = false;
  desk.popover->updateHeartButton();
  EXPECT_TRUE(desk.popover->heartButton.lock()->isHidden()) << "no heart without the Web API";

  static const struct {
    const char* name;
    bool saved;
    const char* glyph;
    kit::Color tint;
    const char* actionName;
  } cases[] = {{"saved", true, "♥", kit::Color::systemRedColor(), "Remove from Library"},
               {"removed: white, not untinted", false, "♡", kit::Color::whiteColor(), "Save to Library"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row sets the saved state and then posts heartToggledNotification. The heart must show
    // and follow that state, turning white rather than untinted when the track is removed.
    zentrel::trackSavedInLibrary = row.saved;
    PopoverDesk::post(zentrel::heartToggledNotification);
    const auto heart = desk.popover->heartButton.lock();
    EXPECT_FALSE(heart->isHidden());
    EXPECT_EQ(heart->title(), row.glyph);
    EXPECT_EQ(heart->contentTintColor(), row.tint);
    EXPECT_EQ(heart->accessibilityLabel(), row.actionName);
  }
}

}  // namespace
