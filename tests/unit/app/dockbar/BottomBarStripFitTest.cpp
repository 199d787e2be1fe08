/*
 * Checks that the bottom bar fits its content to the Dock's thickness. For each thickness and
 * desktop font, every shown view of all four view sets must stay inside the strip, and the tests
 * check which text lines remain, whether the playback controls show, and how large the cover is.
 * MeasureScope swaps in a string measure whose line heights come from a chosen font ratio.
 * placeBottomDock shrinks the screen's visible frame by the Dock's thickness and runs the app's
 * clock. The geometry helpers add ancestor origins to move a frame into window coordinates, then
 * add the window's origin to compare it with the screen's bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ViewControllers/BottomViewController.h"
#include "kit/appkit/StringDrawing.h"
#include "kit/appkit/Window.h"
#include "kit/foundation/UserDefaults.h"
#include "unit/app/dockbar/BottomBarWorld.h"

namespace {

using dockbartest::BottomBarWorld;
using testsupport::AppWorld;
using zentrel::BottomViewController;

// The message the bar writes to standard error when it hides the controls; the last test counts it
// as a substring of the captured stream.
const char* const thinStripLog = "too thin for the playback controls";

// The desktop's font, as a line height per point of the font's size.
struct DesktopFont {
  const char* name;
  // Multiplied by the measured font's point size, or by 13 when the measure is given no font, to
  // give a line's height: 1.25 × 12 = 15, and 2.0 × 12 = 24.
  double linePerPoint;
};
// The estimate's lines (title 17, artist 15, album 14) are lower than the designed 18; a large
// font's (26, 24, 22) are higher.
const DesktopFont ordinaryFont{"ordinary font", 1.25};
const DesktopFont largeFont{"large font", 2.0};

// Installs the font's measure while the scope lives, so one table row's font cannot reach the next
// row or test. Every width is reported as 0, so only line heights drive the layout.
class MeasureScope {
 public:
  explicit MeasureScope(const DesktopFont& font) {
    kit::setStringMeasure([font](const std::string&, const std::optional<kit::Font>& measured) {
      return kit::Size{0, font.linePerPoint * (measured ? measured->pointSize : 13)};
    });
  }
  // Clears the measure when the scope ends, so the next scope can install its own.
  ~MeasureScope() { kit::setStringMeasure(nullptr); }
};

// A bottom Dock `thickness` points thick, under the test desktop's menu bar.
void placeBottomDock(BottomBarWorld& world, double thickness, bool announce) {
  // The visible frame starts above the Dock at y = thickness and stops under the menu bar, so its
  // height is what remains of the screen: screen height − menu bar − thickness.
  const double visibleHeight = AppWorld::screenFrame.size.height - AppWorld::menuBarHeight - thickness;
  // `announce` tells observers of the change. openBar passes false because no bar is open yet; the
  // resize tests pass true so the open bar lays out again.
  world.dock.app.setScreen(AppWorld::screenFrame, kit::makeRect(0, thickness, 1512, visibleHeight), announce);
  // Lets the work scheduled by the screen change run before anyone reads the layout.
  world.dock.app.time.runFor(0.1);
}

// The player, the volume preference and the Dock's place are all set before opening, so the bar's
// first layout already sees them.
std::shared_ptr<BottomViewController> openBar(BottomBarWorld& world, double thickness) {
  world.playMusic();
  // Turned on so that controlsShown can find the slider shown whenever the thickness allows it.
  kit::UserDefaults::standard().setBool(true, "showVolumeControl");
  placeBottomDock(world, thickness, false);
  return world.open();
}

// The frame of `view` in its window's coordinates.
kit::Rect inWindow(const kit::View& view) {
  kit::Rect rect = view.frame();
  // Adds the origin of each ancestor, up to the view that has no superview, to the frame.
  for (const kit::View* above = view.superview(); above; above = above->superview()) {
    rect.origin.x += above->frame().origin.x;
    rect.origin.y += above->frame().origin.y;
  }
  return rect;
}

// Every view under `set` that shows when the set does, whether the set itself is shown or not.
void collectShown(const kit::View& set, std::vector<const kit::View*>& shown) {
  for (const auto& view : set.subviews()) {
    // A hidden view hides its whole subtree, so its descendants are skipped as well.
    if (view->isHidden()) continue;
    shown.push_back(view.get());
    collectShown(*view, shown);
  }
}

// Whether `view` shows when the set above it does.
bool showsInSet(const kit::View& view, const kit::View& set) {
  // The walk stops at `set`, so the set's own hidden flag is ignored: a view counts as shown when
  // nothing between it and the set is hidden.
  for (const kit::View* at = &view; at && at != &set; at = at->superview())
    if (at->isHidden()) return false;
  return true;
}

// Names of the views of both sets that reach outside the screen's bottom `thickness` points.
std::vector<std::string> outsideTheStrip(BottomViewController& bar, double thickness) {
  std::vector<std::string> outside;
  // The window's y origin turns window coordinates into screen coordinates, in which the Dock's
  // strip runs from 0 to `thickness`.
  const double windowY = bar.view()->window()->frame().origin.y;
  const std::pair<const char*, std::shared_ptr<kit::View>> sets[] = {
      {"standard track view", bar.standardTrackView.lock()},
      {"standard controls", bar.standardControlsView.lock()},
      {"flipped track view", bar.flippedTrackView.lock()},
      {"flipped controls", bar.flippedControlsView.lock()},
  };
  for (const auto& [name, set] : sets) {
    // The set itself comes first, even when hidden, so its own frame must fit too.
    std::vector<const kit::View*> views{set.get()};
    collectShown(*set, views);
    for (const kit::View* view : views) {
      const kit::Rect rect = inWindow(*view);
      const double bottom = windowY + rect.origin.y;
      // Reported when the view starts below the screen's bottom or ends above the strip. For
      // example, a 56-point cover at y 9 in a 30-point strip would reach 65 and be listed.
      if (bottom < 0 || bottom + rect.size.height > thickness)
        outside.push_back(std::string(name) + " view from " + std::to_string(bottom) + " to " +
                          std::to_string(bottom + rect.size.height));
    }
  }
  return outside;
}

// Title, artist, album, in the order of the title, titleAndArtist and allLines tables below.
std::vector<bool> linesShown(const BottomViewController& bar) {
  const auto& meta = *bar.trackMetaTextView;
  return {showsInSet(*bar.trackMetaViewTitleButton, meta), showsInSet(*bar.trackMetaViewArtistButton, meta),
          showsInSet(*bar.trackMetaViewAlbumButton, meta)};
}

// The controls count as shown only when both the play/pause button and the volume slider show
// inside the controls view.
bool controlsShown(const BottomViewController& bar) {
  return showsInSet(*bar.controlsViewPlayPauseButton, *bar.controlsView) &&
         showsInSet(*bar.controlsViewVolSlider, *bar.controlsView);
}

const std::vector<bool> title{true, false, false};
const std::vector<bool> titleAndArtist{true, true, false};
const std::vector<bool> allLines{true, true, true};
const std::vector<bool> noLine{false, false, false};

TEST(BottomBarStripFit, EverythingStaysInsideTheStrip) {
  const struct {
    double thickness;
    DesktopFont font;
    std::vector<bool> lines;
    bool controls;
    double coverSide;
  } cases[] = {
      {24, ordinaryFont, title, false, 14},
      // Not even the title fits whole: the cover stands alone.
      {24, largeFont, noLine, false, 14},
      {30, ordinaryFont, title, false, 20},
      {30, largeFont, title, false, 20},
      {48, ordinaryFont, titleAndArtist, true, 38},
      {48, largeFont, title, true, 38},
      // The designed bar: its three lines of 18 fill 54 of its 72 points; the large font's fill
      // all 72.
      {74, ordinaryFont, allLines, true, 56},
      {74, largeFont, allLines, true, 56},
      {128, ordinaryFont, allLines, true, 56},
      {128, largeFont, allLines, true, 56},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.thickness)) + " points, " + row.font.name);
    // Declared before the world, so the bar measures with this row's font, and destroyed after the
    // world when the row ends.
    const MeasureScope measure(row.font);
    BottomBarWorld world;
    const auto bar = openBar(world, row.thickness);

    // Compared with an empty vector, so that a failure lists each view that reaches outside, with
    // its span.
    EXPECT_EQ(outsideTheStrip(*bar, row.thickness), std::vector<std::string>{});
    EXPECT_EQ(linesShown(*bar), row.lines);
    EXPECT_EQ(controlsShown(*bar), row.controls);
    EXPECT_EQ(bar->trackArtworkButton->frame().size, (kit::Size{row.coverSide, row.coverSide}));
  }
}

TEST(BottomBarStripFit, DesignedSizesAtAUsualDock) {
  const MeasureScope measure(ordinaryFont);
  BottomBarWorld world;
  const auto bar = openBar(world, 74);
  // Three designed lines of 18 give 54.
  EXPECT_EQ(bar->trackMetaTextView->frame().size.height, 54);
  EXPECT_EQ(bar->trackHeartButton->frame().size, (kit::Size{24, 24}));
  EXPECT_EQ(bar->trackPlayerLogoButton->frame().size, (kit::Size{16, 16}));
  EXPECT_EQ(bar->controlsViewPlayPauseButton->frame().size, (kit::Size{28, 28}));
  EXPECT_EQ(bar->controlsViewShuffleButton->frame().size, (kit::Size{20, 20}));
  EXPECT_EQ(bar->controlsViewVolSlider->frame().size.height, 16);
}

TEST(BottomBarStripFit, FollowsTheDockWhenItChangesThickness) {
  const MeasureScope measure(ordinaryFont);
  BottomBarWorld world;
  const auto bar = openBar(world, 74);

  // Announced, so the open bar lays out again for the thinner Dock.
  placeBottomDock(world, 30, true);
  EXPECT_EQ(outsideTheStrip(*bar, 30), std::vector<std::string>{});
  EXPECT_EQ(linesShown(*bar), title);
  EXPECT_FALSE(controlsShown(*bar));

  placeBottomDock(world, 74, true);
  EXPECT_EQ(linesShown(*bar), allLines);
  EXPECT_TRUE(controlsShown(*bar));
  EXPECT_EQ(bar->trackArtworkButton->frame().size, (kit::Size{56, 56}));
}

// The controls' preferences show and hide the controls' views; none brings back controls that the
// bar is too thin for.
TEST(BottomBarStripFit, PreferencesDoNotShowControlsTooSmallToClick) {
  const MeasureScope measure(ordinaryFont);
  BottomBarWorld world;
  const auto bar = openBar(world, 30);
  auto& defaults = kit::UserDefaults::standard();
  // Each preference change lays out the controls again. A second later, none of them has shown the
  // controls that a 30-point strip is too thin for.
  defaults.setBool(false, "showControls");
  defaults.setBool(true, "showControls");
  defaults.setString("Right of Dock", "trackViewSide");
  defaults.setBool(true, "showVolumeControl");
  world.dock.app.time.runFor(1);
  EXPECT_FALSE(controlsShown(*bar));
}

TEST(BottomBarStripFit, ControlsHiddenForAThinStripIsLoggedOnce) {
  const struct {
    const char* name;
    // The first opens the bar; the Dock takes the others in turn.
    std::vector<double> thicknesses;
    std::size_t logged;
  } cases[] = {
      {"usual and thicker Docks", {74, 128, 74}, 0},
      {"thin, thinner, usual, thin again", {30, 24, 74, 30}, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const MeasureScope measure(ordinaryFont);
    BottomBarWorld world;
    // Capturing starts before the bar opens, so a message from the first layout counts too.
    testing::internal::CaptureStderr();
    const auto bar = openBar(world, row.thicknesses.front());
    for (std::size_t i = 1; i < row.thicknesses.size(); ++i) placeBottomDock(world, row.thicknesses[i], true);
    const std::string logged = testing::internal::GetCapturedStderr();

    std::size_t lines = 0;
    // Counts each occurrence of the message. The second row hides the controls twice (at 30, and
    // again at 30 after 74), yet expects one message.
    for (auto at = logged.find(thinStripLog); at != std::string::npos; at = logged.find(thinStripLog, at + 1)) ++lines;
    EXPECT_EQ(lines, row.logged) << logged;
  }
}

}  // namespace
