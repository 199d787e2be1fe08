/*
 * Tests the bottom bar's track view: which of its two mirrored view sets is in use, how
 * preferences show and hide its parts, the heart that shows and toggles the loved or saved state,
 * and what clicks on text, artwork and logo open or bring forward. Each test builds a
 * BottomBarWorld and writes preferences and scripted answers before opening the bar. Streaming
 * service tests also script the Web API and settle its paced requests, then compare the requests
 * sent since a recorded count. Most tests repeat on both sides so that both sets are exercised.
 */
#include <gtest/gtest.h>

#include "app/Global/Global.h"
#include "kit/appkit/Image.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "unit/app/dockbar/BottomBarWorld.h"

namespace {

using dockbartest::BottomBarWorld;
using zentrel::BottomViewController;

kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }

// Whether the heart shows, its glyph, its tint, and the spacing constraint between the artwork and
// the text beside it.
struct Heart {
  bool shown;
  std::string glyph;
  std::optional<kit::Color> tint;
  double spacing;
  friend bool operator==(const Heart&, const Heart&) = default;
};

Heart heartOf(const BottomViewController& bar) {
  return {!bar.trackHeartButton->isHidden(), bar.trackHeartButton->title(), bar.trackHeartButton->contentTintColor(),
          bar.trackMetaArtworkSideConstraint->constant()};
}

// A shown heart keeps the spacing at 36; the rows below with a hidden heart expect 12.
const Heart loved{true, "\u2665", kit::Color::systemRedColor(), 36};
const Heart unloved{true, "\u2661", kit::Color::whiteColor(), 36};

// Compares the bar's current track view with the flipped set's view.
std::string sideOf(const BottomViewController& bar) {
  return bar.trackView == bar.flippedTrackView.lock() ? "flipped" : "standard";
}

TEST(BottomTrackView, LayoutChoiceFollowsTheTrackViewSide) {
  const struct {
    const char* name;
    std::optional<std::string> side;
    const char* set;
  } cases[] = {
      {"no value", std::nullopt, "flipped"},
      {"left", "Left of Dock", "standard"},
      {"right", "Right of Dock", "flipped"},
      // Compared exactly.
      {"other spelling", "left of dock", "flipped"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    BottomBarWorld world;
    defaults().setBool(true, "showTrackView");
    if (row.side) defaults().setString(*row.side, "trackViewSide");
    world.dock.playSpotify();
    const auto bar = world.open();
    const bool flipped = std::string(row.set) == "flipped";
    EXPECT_EQ(bar->trackViewIsRightOfDock(), flipped);
    EXPECT_EQ(sideOf(*bar), row.set);
    // Every row of the set, through a few of each kind.
    EXPECT_EQ(bar->trackMetaArtworkSideConstraint, flipped ? bar->flippedTrackMetaViewTrailingConstraint.lock()
                                                           : bar->standardTrackMetaTextViewLeadingConstraint.lock());
    EXPECT_EQ(bar->controlsViewVolSlider,
              flipped ? bar->flippedControlsViewVolSlider.lock() : bar->standardControlsViewVolSlider.lock());
    EXPECT_EQ(bar->trackMetaViewAlbumButton,
              flipped ? bar->flippedTrackMetaViewAlbumButton.lock() : bar->standardTrackMetaTextViewAlbumButton.lock());
    EXPECT_FALSE(bar->trackView->isHidden());
    EXPECT_TRUE((flipped ? bar->standardTrackView : bar->flippedTrackView).lock()->isHidden());
    EXPECT_EQ(bar->trackMetaViewTitleButton->title(), "Title");
    // The three playback buttons must be layer-backed.
    for (const auto& button :
         {bar->controlsViewPreviousButton, bar->controlsViewPlayPauseButton, bar->controlsViewNextButton})
      EXPECT_TRUE(button->wantsLayer());
  }
}

TEST(BottomTrackView, SwitchingSidesMovesTheTrackAndControlsToTheOtherSideOfTheBar) {
  BottomBarWorld world;
  defaults().setBool(true, "showTrackView");
  defaults().setBool(true, "showControls");
  defaults().setString("Left of Dock", "trackViewSide");
  world.dock.playSpotify();
  const auto bar = world.open();
  const auto window = bar->view()->window()->frame();
  // On the left, the controls end in the window's left half.
  EXPECT_LT(kit::rectGetMaxX(bar->controlsView->frame()), window.size.width / 2);

  defaults().setString("Right of Dock", "trackViewSide");
  EXPECT_EQ(sideOf(*bar), "flipped");
  EXPECT_TRUE(bar->standardTrackView.lock()->isHidden());
  EXPECT_TRUE(bar->standardControlsView.lock()->isHidden());
  EXPECT_FALSE(bar->trackView->isHidden());
  EXPECT_FALSE(bar->controlsView->isHidden());
  EXPECT_GT(bar->controlsView->frame().origin.x, window.size.width / 2);
  // The mirror image: the artwork on the outer side, the text towards the Dock.
  EXPECT_GT(bar->trackArtworkButton->frame().origin.x, bar->trackMetaTextView->frame().origin.x);
  EXPECT_EQ(bar->trackMetaViewArtistButton->title(), "Artist");
}

// Which of the two sets shows a feature: "standard", "flipped" or "" for neither.
std::string shownSet(const std::weak_ptr<kit::View>& standard, const std::weak_ptr<kit::View>& flipped) {
  std::string shown;
  if (!standard.lock()->isHidden()) shown += "standard";
  if (!flipped.lock()->isHidden()) shown += "flipped";
  return shown;
}

TEST(BottomTrackView, AFeatureThatIsOffShowsInNeitherSetAndTheSetNotInUseNeverShows) {
  const struct {
    const char* name;
    const char* side;
    bool trackViewOn;
    bool controlsOn;
    const char* trackViewShownIn;
    const char* controlsShownIn;
  } cases[] = {
      {"left, both on", "Left of Dock", true, true, "standard", "standard"},
      {"left, track view off", "Left of Dock", false, true, "", "standard"},
      {"left, controls off", "Left of Dock", true, false, "standard", ""},
      {"left, both off", "Left of Dock", false, false, "", ""},
      {"right, both on", "Right of Dock", true, true, "flipped", "flipped"},
      // The storyboard shows the standard set until a layout is chosen.
      {"right, track view off", "Right of Dock", false, true, "", "flipped"},
      {"right, controls off", "Right of Dock", true, false, "flipped", ""},
      {"right, both off", "Right of Dock", false, false, "", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    BottomBarWorld world;
    defaults().setString(row.side, "trackViewSide");
    defaults().setBool(row.trackViewOn, "showTrackView");
    defaults().setBool(row.controlsOn, "showControls");
    world.playMusic();
    const auto bar = world.open();
    EXPECT_EQ(shownSet(bar->standardTrackView, bar->flippedTrackView), row.trackViewShownIn);
    EXPECT_EQ(shownSet(bar->standardControlsView, bar->flippedControlsView), row.controlsShownIn);

    // Moving to the other side while a feature is off brings neither set back.
    defaults().setString(std::string(row.side) == "Left of Dock" ? "Right of Dock" : "Left of Dock", "trackViewSide");
    const char* otherSet = bar->trackViewIsRightOfDock() ? "flipped" : "standard";
    EXPECT_EQ(shownSet(bar->standardTrackView, bar->flippedTrackView), row.trackViewOn ? otherSet : "");
    EXPECT_EQ(shownSet(bar->standardControlsView, bar->flippedControlsView), row.controlsOn ? otherSet : "");
  }
}

// The bar is opened straight from the Dock, without `open`, so the clock has not run yet. The
// artwork is still the storyboard's at 0.9 seconds and is replaced by 1.1 seconds.
TEST(BottomTrackView, WithoutTheTrackViewOnlyTheLogoAndTheLateArtworkAreSet) {
  BottomBarWorld world;
  defaults().setBool(false, "showTrackView");
  defaults().setString("Left of Dock", "trackViewSide");
  world.dock.playSpotify();
  world.dock.app.workspace.setRunning(zentrel::spotifyBundleIdentifier);
  auto barController = world.dock.open(dockbartest::DockBarWorld::bottom);
  const auto bar = dockbartest::DockBarWorld::content<BottomViewController>(*barController);
  EXPECT_TRUE(bar->trackView->isHidden());
  EXPECT_EQ(bar->trackMetaViewTitleButton->title(), "");
  EXPECT_EQ(bar->trackPlayerLogoButton->image(), kit::Image::named("spotify_icon_green_tiny"));
  const auto storyboardArtwork = bar->trackArtworkButton->image();
  world.dock.app.time.runFor(0.9);
  EXPECT_EQ(bar->trackArtworkButton->image(), storyboardArtwork);
  world.dock.app.time.runFor(0.2);
  // Spotify's cover URL answers nothing here: the placeholder of the Dock bar.
  EXPECT_EQ(bar->trackArtworkButton->image(), kit::Image::named("missing_artwork_offset"));
}

// Hiding the text hides the heart too. Un-hiding the heart through its own preference changes
// neither the heart nor the narrow spacing until the text shows again.
TEST(BottomTrackView, ArtworkHasRoundedCornersAndTheTextHidesWithItsPreference) {
  BottomBarWorld world;
  defaults().setBool(true, "showTrackView");
  world.playMusic();
  const auto bar = world.open();
  ASSERT_TRUE(bar->trackArtworkButton->layer());
  EXPECT_EQ(bar->trackArtworkButton->layer()->cornerRadius(), 6.0);
  EXPECT_EQ(bar->trackPlayerLogoButton->image(), kit::Image::named("apple_music_icon_red_tiny"));

  defaults().setBool(true, "hideTrackTextMeta");
  EXPECT_TRUE(bar->trackMetaTextView->isHidden());
  EXPECT_TRUE(bar->trackHeartButton->isHidden());
  // Whatever the heart's own preference says, the text's hiding gives the narrow spacing.
  defaults().setBool(false, "hideHeartButton");
  EXPECT_EQ(bar->trackMetaArtworkSideConstraint->constant(), zentrel::trackMetaSpacingWithoutHeart);
  EXPECT_TRUE(bar->trackHeartButton->isHidden());

  defaults().setBool(false, "hideTrackTextMeta");
  EXPECT_FALSE(bar->trackMetaTextView->isHidden());
  EXPECT_FALSE(bar->trackHeartButton->isHidden());
}

TEST(BottomTrackView, HeartFollowsThePlayerAndTheConnection) {
  const struct {
    const char* name;
    const char* player;
    bool connected;
    bool savedOrLoved;
    bool hideHeart;
    Heart expected;
    // What a click would do, as the tooltip and assistive technologies tell it; none while hidden.
    const char* actionName;
  } cases[] = {
      {"Music, loved", "Apple Music", false, true, false, loved, "Unlove"},
      {"Music, not loved", "Apple Music", false, false, false, unloved, "Love"},
      {"Spotify, saved", "Spotify", true, true, false, loved, "Remove from Library"},
      {"Spotify, not saved", "Spotify", true, false, false, unloved, "Save to Library"},
      {"Spotify without a connection",
       "Spotify",
       false,
       true,
       false,
       {false, "\u2661", kit::Color::whiteColor(), 12},
       nullptr},
      {"heart hidden by its preference",
       "Apple Music",
       false,
       true,
       true,
       {false, "\u2661", kit::Color::whiteColor(), 12},
       nullptr},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    BottomBarWorld world;
    defaults().setBool(true, "showTrackView");
    defaults().setBool(row.hideHeart, "hideHeartButton");
    if (std::string(row.player) == "Spotify") {
      world.dock.playSpotify();
      if (row.connected) world.connectWebAPI(row.savedOrLoved);
    } else {
      world.playMusic();
      world.dock.script.answers["getAppleMusicCurrentTrackLovedAS"] = kit::ScriptValue::boolean(row.savedOrLoved);
    }
    const auto bar = world.open();
    EXPECT_EQ(heartOf(*bar), row.expected);
    if (row.actionName) {
      EXPECT_EQ(bar->trackHeartButton->accessibilityLabel(), row.actionName);
    }
  }
}

// Once the Music app has quit, refreshing the heart keeps the last glyph, although the scripted
// answer changed, and no click sends a command, activates an app or opens a URL.
TEST(BottomTrackView, WithNoPlayerTheHeartAndTheClicksChangeNothing) {
  BottomBarWorld world;
  defaults().setBool(true, "showTrackView");
  world.playMusic();
  world.dock.script.answers["getAppleMusicCurrentTrackLovedAS"] = kit::ScriptValue::boolean(true);
  const auto bar = world.open();
  world.dock.app.workspace.quit(zentrel::musicBundleIdentifier);
  world.dock.script.answers["getAppleMusicCurrentTrackLovedAS"] = kit::ScriptValue::boolean(false);
  bar->updateHeartButton();
  bar->refreshHeartAfterToggle();
  EXPECT_EQ(heartOf(*bar), loved);
  for (const auto& button :
       {bar->trackHeartButton, bar->trackPlayerLogoButton, bar->trackMetaViewTitleButton, bar->trackArtworkButton})
    button->sendAction();
  world.settle();
  EXPECT_TRUE(world.dock.script.sent.empty());
  EXPECT_TRUE(world.dock.app.workspace.activated.empty());
  EXPECT_TRUE(world.dock.app.workspace.openedURLs.empty());
}

TEST(BottomTrackView, MusicHeartClickTogglesTheLovedStateAndRedrawsTheHeart) {
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    SCOPED_TRACE(side);
    BottomBarWorld world;
    defaults().setBool(true, "showTrackView");
    defaults().setString(side, "trackViewSide");
    world.playMusic();
    world.dock.script.answers["getAppleMusicCurrentTrackLovedAS"] = kit::ScriptValue::boolean(false);
    const auto bar = world.open();
    int toggles = 0;
    const auto token = kit::NotificationCenter::defaultCenter().addObserverForName(
        zentrel::heartToggledNotification, nullptr, [&](const kit::Notification&) { ++toggles; });
    // The new answer is set before the click, so the redrawn heart shows the state read back after
    // the toggle.
    world.dock.script.answers["getAppleMusicCurrentTrackLovedAS"] = kit::ScriptValue::boolean(true);

    bar->trackHeartButton->sendAction();
    EXPECT_EQ(world.dock.script.sentHandlers().front(), zentrel::toggleAppleMusicCurrentTrackLovedHandler);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(heartOf(*bar), loved);
    EXPECT_EQ(bar->trackHeartButton->accessibilityLabel(), "Unlove");
    kit::NotificationCenter::defaultCenter().removeObserver(token);
  }
}

// With the script handlers unregistered, the toggle is not announced.
TEST(BottomTrackView, MusicHeartClickWithoutTheScriptClassAnnouncesNothing) {
  BottomBarWorld world;
  world.playMusic();
  const auto bar = world.open();
  int toggles = 0;
  const auto token = kit::NotificationCenter::defaultCenter().addObserverForName(
      zentrel::heartToggledNotification, nullptr, [&](const kit::Notification&) { ++toggles; });
  world.dock.script.unregister();
  bar->toggleHeart();
  EXPECT_EQ(toggles, 0);
  kit::NotificationCenter::defaultCenter().removeObserver(token);
}

// A click first reads what plays, then checks whether it is saved, and only then saves it with
// PUT.
TEST(BottomTrackView, SpotifyHeartClickChecksThenTogglesTheSavedState) {
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    SCOPED_TRACE(side);
    BottomBarWorld world;
    defaults().setBool(true, "showTrackView");
    defaults().setString(side, "trackViewSide");
    world.dock.playSpotify();
    world.connectWebAPI(false);
    // The PUT to the library is answered with 200 and an empty body.
    world.web.script(BottomBarWorld::libraryURL,
                     testsupport::ScriptedTransport::answer(BottomBarWorld::libraryURL, 200, ""));
    const auto bar = world.open();
    EXPECT_EQ(heartOf(*bar), unloved);
    // The bar's own look at the service, a few seconds after the player started, is done first.
    world.settlePaced();
    const auto before = world.requestCount();

    bar->trackHeartButton->sendAction();
    world.settlePaced();
    EXPECT_EQ(world.requestsSince(before),
              (std::vector<std::string>{std::string("GET ") + BottomBarWorld::playerURL,
                                        std::string("GET ") + BottomBarWorld::containsURL,
                                        std::string("PUT ") + BottomBarWorld::libraryURL}));
    // The app-wide saved flag follows the PUT.
    EXPECT_TRUE(zentrel::trackSavedInLibrary);
    EXPECT_EQ(heartOf(*bar), loved);
  }
}

// The check answers 500, so the chain stops after it, no PUT is sent, and the heart stays loved.
TEST(BottomTrackView, SpotifyHeartWhoseRequestFailsKeepsItsGlyph) {
  BottomBarWorld world;
  defaults().setBool(true, "showTrackView");
  world.dock.playSpotify();
  world.connectWebAPI(true);
  const auto bar = world.open();
  EXPECT_EQ(heartOf(*bar), loved);
  world.settlePaced();
  world.web.script(BottomBarWorld::containsURL,
                   testsupport::ScriptedTransport::answer(BottomBarWorld::containsURL, 500, ""));
  const auto before = world.requestCount();
  bar->toggleHeart();
  world.settlePaced();
  EXPECT_EQ(world.requestsSince(before), (std::vector<std::string>{std::string("GET ") + BottomBarWorld::playerURL,
                                                                   std::string("GET ") + BottomBarWorld::containsURL}));
  EXPECT_EQ(heartOf(*bar), loved);
}

// The links come from the identifiers in the player's answer: track T1, the first artist A1 (not
// A2), and album L1, which the artwork opens as well.
TEST(BottomTrackView, TextAndArtworkClicksOpenThePlayingItemInTheStreamingClient) {
  const struct {
    const char* name;
    std::shared_ptr<kit::Button> BottomViewController::*button;
    const char* url;
  } cases[] = {
      {"title", &BottomViewController::trackMetaViewTitleButton, "spotify:track:T1"},
      {"artist", &BottomViewController::trackMetaViewArtistButton, "spotify:artist:A1"},
      {"album", &BottomViewController::trackMetaViewAlbumButton, "spotify:album:L1"},
      {"artwork", &BottomViewController::trackArtworkButton, "spotify:album:L1"},
  };
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(side) + ", " + row.name);
      BottomBarWorld world;
      defaults().setString(side, "trackViewSide");
      world.dock.playSpotify();
      world.connectWebAPI();
      const auto bar = world.open();
      ((*bar).*row.button)->sendAction();
      world.settlePaced();
      EXPECT_EQ(world.dock.app.workspace.openedURLs, std::vector<std::string>{row.url});
      // Opening the link is enough; no app is activated besides.
      EXPECT_TRUE(world.dock.app.workspace.activated.empty());
    }
  }
}

TEST(BottomTrackView, ALinkWithoutAnIdentifierBringsTheStreamingClientForward) {
  const struct {
    const char* name;
    const char* body;
    std::vector<std::string> opened;
    std::vector<std::string> activated;
  } cases[] = {
      // No artists: only the artist link lacks its identifier.
      {"missing", R"({"item":{"id":"T1","artists":[],"album":{"id":"L1"}}})", {}, {zentrel::spotifyBundleIdentifier}},
      // An identifier that would change what the link means opens nothing.
      {"malformed", R"({"item":{"id":"T1","artists":[{"id":"A1 x"}],"album":{"id":"L1"}}})", {}, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    BottomBarWorld world;
    world.dock.playSpotify();
    world.connectWebAPI();
    const auto bar = world.open();
    // Scripted after opening, so the bar's first refresh used the usual answer, and only the click
    // sees this row's answer.
    world.web.script(BottomBarWorld::playerURL,
                     testsupport::ScriptedTransport::answer(BottomBarWorld::playerURL, 200, row.body));
    bar->trackMetaViewArtistButton->sendAction();
    world.settlePaced();
    EXPECT_EQ(world.dock.app.workspace.openedURLs, row.opened);
    EXPECT_EQ(world.dock.app.workspace.activated, row.activated);
  }
}

// With the Music app, even with a connection, and with the streaming client but no connection,
// clicks send no request and open nothing.
TEST(BottomTrackView, LinksDoNothingWithoutAConnectionOrWithTheMusicApp) {
  for (const bool music : {false, true}) {
    SCOPED_TRACE(music ? "Music app" : "no connection");
    BottomBarWorld world;
    if (music) {
      world.playMusic();
      world.connectWebAPI();
    } else {
      world.dock.playSpotify();
    }
    const auto bar = world.open();
    const auto before = world.requestCount();
    bar->trackMetaViewTitleButton->sendAction();
    bar->trackArtworkButton->sendAction();
    world.settle();
    EXPECT_TRUE(world.requestsSince(before).empty());
    EXPECT_TRUE(world.dock.app.workspace.openedURLs.empty());
    EXPECT_TRUE(world.dock.app.workspace.activated.empty());
  }
}

// The logo activates the app that plays, by its bundle identifier.
TEST(BottomTrackView, LogoClickBringsTheCurrentPlayerForward) {
  const struct {
    const char* name;
    bool spotify;
    const char* activated;
  } cases[] = {
      {"Spotify", true, zentrel::spotifyBundleIdentifier},
      {"Music app", false, zentrel::musicBundleIdentifier},
  };
  for (const char* side : {"Left of Dock", "Right of Dock"}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(side) + ", " + row.name);
      BottomBarWorld world;
      defaults().setString(side, "trackViewSide");
      if (row.spotify)
        world.dock.playSpotify();
      else
        world.playMusic();
      const auto bar = world.open();
      bar->trackPlayerLogoButton->sendAction();
      EXPECT_EQ(world.dock.app.workspace.activated, std::vector<std::string>{row.activated});
    }
  }
}

}  // namespace
