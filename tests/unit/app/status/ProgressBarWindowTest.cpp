/*
 * Tests the elapsed and duration counter texts and the progress-bar window. The ProgressBarDesk
 * fixture marks Music as running, scripts its AppleScript answers, turns the bar on, sets a
 * one-second timer interval, loads the window controller from the storyboard and brings it to the
 * front. `tick` writes the global track position and fraction and posts the progress notification
 * the bar observes. The tests then check the window's place above the Dock, its level, the track
 * texts, the bar and knob geometry, slider dragging and seeking, colours, the counter button's
 * runs, press feedback, and that nothing reaches the bar after its window closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/ViewControllers/ProgressBarViewController.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/Window.h"
#include "kit/appkit/WindowController.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/quartz/Animation.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"

namespace {

using kit::ScriptValue;
using zentrel::ProgressBarViewController;

// Elapsed time keeps counting minutes past the hour (3600 s gives 60:00), while duration switches
// to hours (1:00:00).
TEST(CounterTexts, FollowTheirUnitTables) {
  static const struct {
    const char* name;
    double seconds;
    const char* elapsed;
    const char* duration;
  } cases[] = {
      {"zero", 0, "0:00", "0:00"},
      {"below ten", 7, "0:07", "0:07"},
      {"nine", 9, "0:09", "0:09"},
      {"ten", 10, "0:10", "0:10"},
      {"below a minute", 42, "0:42", "0:42"},
      {"59", 59, "0:59", "0:59"},
      {"a minute", 60, "1:00", "1:00"},
      {"minutes", 75, "1:15", "1:15"},
      {"an hour", 3600, "60:00", "1:00:00"},
      {"past the hour elapsed counts minutes", 3725, "62:05", "1:02:05"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zentrel::elapsedCounterText(row.seconds), row.elapsed);
    EXPECT_EQ(zentrel::durationCounterText(row.seconds), row.duration);
  }
  // A negative time gives no elapsed text at all.
  EXPECT_EQ(zentrel::elapsedCounterText(-1), std::nullopt);
}

// A bottom Dock 74 thick, the Music app playing a 200 s track at 50 s, and the progress-bar window
// open as the program opens it.
struct ProgressBarDesk {
  // The script answers and preferences are set before the storyboard creates the controller, so
  // they are already in place when it loads.
  ProgressBarDesk() {
    world.workspace.setRunning(zentrel::musicBundleIdentifier);
    setTrack("Song", "Band", "Album");
    // 50 s into the track, which the scripted info gives a duration of 200 s.
    script.answers["getAppleMusicCurrentTrackProgressAS"] = ScriptValue::number(50);
    script.answers["getAppleMusicPlayerStateAS"] = ScriptValue::text("Playing");
    defaults().setBool(true, "showProgressBar");
    // This interval is checked later as the bar's animation duration.
    zentrel::trackProgressTimerInterval = 1.0;
    window = kit::Storyboard("Zentrel").instantiateController<kit::WindowController>("Progress Bar Window Controller");
    window->window()->orderFrontRegardless();
    // The result is null if the content controller is not a ProgressBarViewController.
    bar = std::dynamic_pointer_cast<ProgressBarViewController>(window->contentViewController());
  }

  void setTrack(const char* title, const char* artist, const char* album) {
    script.answers["getAppleMusicCurrentTrackInfoAS"] = ScriptValue::list(
        {ScriptValue::text(title), ScriptValue::text(artist), ScriptValue::text(album), ScriptValue::number(200)});
  }
  static kit::UserDefaults& defaults() { return kit::UserDefaults::standard(); }
  double trackWidth() const { return bar->progressBar.progressBarView.lock()->bounds().size.width; }
  double barWidth() const { return bar->progressBar.progressBarLayer->bounds().size.width; }
  double knobX() const { return bar->progressBar.knobCAShapeLayer->position().x; }
  kit::Slider& slider() const { return *bar->progressBar.progressBarInvisibleSlider.lock(); }
  void tick(double position) {
    zentrel::trackPosition = position;
    // The fraction uses the fixed 200 s duration, so `tick(100)` gives 0.5.
    zentrel::trackProgressFraction = position / 200;
    kit::NotificationCenter::defaultCenter().postNotificationName(zentrel::trackProgressUpdateNotification);
  }

  testsupport::AppWorld world;
  testsupport::ScriptedHandlers script;
  std::shared_ptr<kit::WindowController> window;
  std::shared_ptr<ProgressBarViewController> bar;
};

TEST(ProgressBarWindow, LiesAlongTheTopOfTheDock) {
  ProgressBarDesk desk;
  // A Dock 74 points thick with a 2-point overlap puts the window's bottom at y 72. It spans the
  // 1512-point width and is 39 points high.
  EXPECT_EQ(desk.window->window()->frame(), kit::makeRect(0, 72, 1512, 39)) << "Dock 74 thick, 2 points overlap";
  EXPECT_FALSE(desk.bar->view()->isHidden());

  desk.defaults().setBool(false, "showProgressBar");
  EXPECT_TRUE(desk.bar->view()->isHidden());
  // The screen changes while the bar is hidden, and its visible area now starts at y 72.
  desk.world.setScreen(testsupport::AppWorld::screenFrame, kit::makeRect(0, 72, 1512, 885), true);
  EXPECT_EQ(desk.window->window()->frame().origin.y, 72) << "hidden, the window stays where it was";

  desk.defaults().setBool(true, "showProgressBar");
  EXPECT_FALSE(desk.bar->view()->isHidden());
  // Shown again, the window moves to 72 minus the 2-point overlap.
  EXPECT_EQ(desk.window->window()->frame().origin.y, 70);
}

TEST(ProgressBarWindow, LevelFollowsItsPreference) {
  ProgressBarDesk desk;
  desk.defaults().setString("Always On Top", "progressBarWindowLevel");
  EXPECT_EQ(desk.window->window()->level(), kit::floatingWindowLevel);
  desk.defaults().setString("Normal", "progressBarWindowLevel");
  EXPECT_EQ(desk.window->window()->level(), kit::normalWindowLevel);
}

TEST(ProgressBarWindow, TrackTextsJoinWithSeparators) {
  static const struct {
    const char* name;
    const char* title;
    const char* artist;
    const char* album;
    const char* shownArtist;
    const char* shownAlbum;
  } cases[] = {
      {"all three", "Song", "Band", "Album", " — Band", " — Album"},
      {"no title", "", "Band", "Album", "Band", " — Album"},
      {"all empty", "", "", "", "", ""},
  };
  ProgressBarDesk desk;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    desk.setTrack(row.title, row.artist, row.album);
    // Rereads the scripted track info before the labels are checked.
    desk.bar->refreshAlbumInfo();
    // As the rows show, a label gets the " — " separator only when the text before it is not
    // empty.
    EXPECT_EQ(desk.bar->progressBarTrackTitle.lock()->stringValue(), row.title);
    EXPECT_EQ(desk.bar->progressBarTrackArtist.lock()->stringValue(), row.shownArtist);
    EXPECT_EQ(desk.bar->progressBarTrackAlbum.lock()->stringValue(), row.shownAlbum);
  }
}

TEST(ProgressBarWindow, DetailsShowOnlyWhenAskedFor) {
  ProgressBarDesk desk;
  EXPECT_TRUE(desk.bar->progressBarTrackDetailsView.lock()->isHidden());
  desk.defaults().setBool(true, "showProgressBarTrackMeta");
  EXPECT_FALSE(desk.bar->progressBarTrackDetailsView.lock()->isHidden());
}

TEST(ProgressBarWindow, BarAndKnobFollowTheFraction) {
  ProgressBarDesk desk;
  EXPECT_EQ(desk.barWidth(), 0) << "the bar starts empty";
  const auto& knobPath = desk.bar->progressBar.knobCAShapeLayer->path().elements();
  ASSERT_EQ(knobPath.size(), 1u);
  // The knob is a single 9 by 9 ellipse whose rect starts at x -14 and y 3.
  EXPECT_EQ(std::get<kit::Path::EllipseInRect>(knobPath[0]).rect, kit::makeRect(-14, 3, 9, 9))
      << "at the bar's end of 20 points the circle spans x 6 to 15";

  const double width = desk.trackWidth();
  static const struct {
    const char* name;
    double position;
    double fraction;
  } cases[] = {{"start", 0, 0}, {"half", 100, 0.5}, {"end", 200, 1}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    desk.tick(row.position);
    // The bar runs from 20 points at fraction 0 to the full track width at 1. At half it is
    // width/2 + 10, and the knob sits at the bar's end.
    const double expected = width * row.fraction + 20 * (1 - row.fraction);
    EXPECT_DOUBLE_EQ(desk.barWidth(), expected);
    EXPECT_DOUBLE_EQ(desk.knobX(), expected);
    // The slider's values follow a 0 to 1440 scale, so half is 720.
    EXPECT_DOUBLE_EQ(desk.slider().doubleValue(), row.fraction * 1440);
    // The stored previous width is the plain width times the fraction, without the 20-point floor.
    EXPECT_DOUBLE_EQ(desk.bar->progressBar.barAnimationPreviousWidth, width * row.fraction);
    const auto growth = desk.bar->progressBar.progressBarLayer->animationForKey("bounds.size.width");
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->duration(), 1.0) << "one progress-timer interval";
  }
}

TEST(ProgressBarWindow, TicksMoveTheBarOnlyAtABottomDock) {
  ProgressBarDesk desk;
  desk.tick(100);
  const double half = desk.barWidth();
  // With the Dock on the left, ticks leave the bar where it was.
  desk.world.setScreen(testsupport::AppWorld::screenFrame, testsupport::AppWorld::leftDockVisibleFrame);
  desk.tick(200);
  EXPECT_EQ(desk.barWidth(), half);
}

TEST(ProgressBarWindow, DraggingTheSliderHoldsTheKnobAndReleaseSeeks) {
  ProgressBarDesk desk;
  desk.tick(50);
  const double width = desk.trackWidth();

  // 720 is half of the 1440 scale. The mouse-down starts a drag, which moves the knob at once and
  // shows it at full opacity.
  desk.slider().userSlid(720, kit::EventType::LeftMouseDown);
  EXPECT_TRUE(desk.bar->progressBar.sliderIsBeingDragged);
  EXPECT_DOUBLE_EQ(desk.knobX(), width * 0.5 + 0.5 * 20) << "the knob follows the slider";
  EXPECT_EQ(desk.bar->progressBar.knobCAShapeLayer->opacity(), 1.0);

  desk.tick(60);
  // 60 s is a fraction of 0.3, so the bar is 0.3 of the width plus 0.7 of 20 points.
  EXPECT_DOUBLE_EQ(desk.barWidth(), width * 0.3 + 20 * 0.7) << "ticks still move the bar";
  EXPECT_DOUBLE_EQ(desk.knobX(), width * 0.5 + 0.5 * 20) << "but not the knob";
  EXPECT_EQ(desk.slider().doubleValue(), 720) << "nor the slider";

  // On release the slider sends a seek to 720/1440 of 200 s, which is 100.0 s, and dims the knob
  // to 0.25.
  desk.slider().userSlid(720, kit::EventType::LeftMouseUp);
  EXPECT_FALSE(desk.bar->progressBar.sliderIsBeingDragged);
  const testsupport::ScriptedHandlers::Send seek{"setAppleMusicTrackProgressAS:", {"100.0"}};
  EXPECT_NE(std::find(desk.script.sent.begin(), desk.script.sent.end(), seek), desk.script.sent.end())
      << "half the 200 s duration";
  EXPECT_EQ(desk.bar->progressBar.knobCAShapeLayer->opacity(), 0.25);
  EXPECT_DOUBLE_EQ(desk.knobX(), width * 0.5 + 0.5 * 20) << "the knob waits for the next tick";
}

TEST(ProgressBarWindow, ColourGoesToTheBarAndBothShapes) {
  ProgressBarDesk desk;
  // The bar starts at half opacity before any colour is chosen.
  EXPECT_EQ(desk.bar->progressBar.progressBarLayer->opacity(), 0.5);
  desk.defaults().setString("Teal", "progressBarColor");
  EXPECT_EQ(desk.bar->progressBar.progressBarLayer->backgroundColor(), kit::Color::systemTealColor());
  EXPECT_EQ(desk.bar->previousButtonCAShapeLayer->fillColor(), kit::Color::systemTealColor());
  EXPECT_EQ(desk.bar->nextButtonCAShapeLayer->fillColor(), kit::Color::systemTealColor());
  EXPECT_EQ(desk.bar->nextButtonCAShapeLayer->opacity(), 0.5);

  // A lowercase name and an unknown name both leave the teal from before.
  desk.defaults().setString("teal", "progressBarColor");
  desk.defaults().setString("Ochre", "progressBarColor");
  EXPECT_EQ(desk.bar->progressBar.progressBarLayer->backgroundColor(), kit::Color::systemTealColor())
      << "names are exact, unknown ones change nothing";
}

TEST(ProgressBarWindow, CounterButtonShowsDotElapsedAndDuration) {
  ProgressBarDesk desk;
  // 75 s gives 1:15 elapsed, and the 200 s track gives 3:20 duration.
  desk.tick(75);
  const auto runs = desk.bar->controlBarCounterButton.lock()->attributedTitle().runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "• ");
  // The dot is green while the scripted player state is Playing.
  EXPECT_EQ(runs[0].attributes.foregroundColor, kit::Color::systemGreenColor()) << "playing";
  EXPECT_EQ(runs[0].attributes.font, kit::Font::monospacedDigitSystemFontOfSize(21, kit::FontWeight::Black));
  EXPECT_EQ(runs[0].attributes.baselineOffset, 2);
  EXPECT_EQ(runs[1].text, "1:15");
  EXPECT_EQ(runs[2].text, " / ");
  EXPECT_EQ(runs[2].attributes.foregroundColor, kit::Color::lightGrayColor());
  EXPECT_EQ(runs[3].text, "3:20");
  EXPECT_EQ(runs[3].attributes.baselineOffset, 5);
}

TEST(ProgressBarWindow, ControlBarButtonsShowThePressAndSendOnRelease) {
  ProgressBarDesk desk;
  auto next = desk.bar->controlBarNextButton.lock();
  next->userPressed();
  EXPECT_EQ(desk.bar->nextButtonCAShapeLayer->opacity(), 1.0) << "brightens while pressed";
  // Nothing has asked for the next track yet, because the send waits for the release.
  EXPECT_TRUE(desk.script.sentHandlers().empty() ||
              desk.script.sentHandlers().back() != "playNextAppleMusicTrackAS");
  next->userReleased(true);
  EXPECT_EQ(desk.bar->nextButtonCAShapeLayer->opacity(), 0.5);
  EXPECT_EQ(desk.script.sentHandlers().back(), "playNextAppleMusicTrackAS");

  auto counter = desk.bar->controlBarCounterButton.lock();
  counter->userPressed();
  EXPECT_EQ(counter->layer()->opacity(), 0.5) << "the counter dims while pressed";
  // After the counter is held for one second its opacity returns to 1.0, even before the release.
  desk.world.time.runFor(1.0);
  EXPECT_EQ(counter->layer()->opacity(), 1.0) << "held over a second, it comes back before the release";
  counter->userReleased(true);
  EXPECT_EQ(desk.script.sentHandlers().back(), "playPauseAppleMusicTrackAS");
}

TEST(ProgressBarWindow, NoObserverOutlivesTheView) {
  ProgressBarDesk desk;
  // Closing the window clears the shown flag. Afterwards neither ticks nor colour changes reach
  // the bar's layers.
  desk.window->window()->close();
  EXPECT_FALSE(zentrel::progressBarWindowShown);
  const double width = desk.barWidth();
  desk.tick(200);
  desk.defaults().setString("Teal", "progressBarColor");
  EXPECT_EQ(desk.barWidth(), width);
  EXPECT_NE(desk.bar->progressBar.progressBarLayer->backgroundColor(), kit::Color::systemTealColor());
}

}  // namespace
