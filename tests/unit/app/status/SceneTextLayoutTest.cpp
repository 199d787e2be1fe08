/*
 * Checks that two storyboard scenes leave room for their text under each font in desktopFonts: the
 * status popover's row of search links and the progress bar's three track texts. Each test loops
 * over the fonts and builds a fresh AppWorld and ScriptedHandlers for each one. It installs the
 * font's measure with MeasureScope before the scene is instantiated, then compares frames with
 * inside. Each frame is checked against the bounds of its parent view. Texts in a row are walked
 * left to right, so each must start at or after the previous one's right edge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Global/Global.h"
#include "app/ViewControllers/ProgressBarViewController.h"
#include "app/ViewControllers/StatusPopoverViewController.h"
#include "kit/appkit/Button.h"
#include "kit/appkit/Storyboard.h"
#include "kit/appkit/StringDrawing.h"
#include "kit/appkit/TextField.h"
#include "kit/appkit/Window.h"
#include "kit/appkit/WindowController.h"
#include "kit/foundation/UserDefaults.h"
#include "support/AppWorld.h"
#include "support/ScriptedHandlers.h"

namespace {

using kit::ScriptValue;

// Desktop fonts the scenes must make room for: kit's estimate, and a broad, tall font such as a
// desktop with large text has (each character 8.5 points, lines 22 points).
struct DesktopFont {
  const char* name;
  // Empty keeps kit's estimate, and MeasureScope then installs nothing.
  std::optional<double> characterWidth;
  double lineHeight;
};
const DesktopFont desktopFonts[] = {{"the estimate", std::nullopt, 16.25}, {"a large font", 8.5, 22}};

// Installs the font's measure for the life of the object.
class MeasureScope {
 public:
  explicit MeasureScope(const DesktopFont& font) {
    if (!font.characterWidth) return;
    // The lambda copies the font, so the measure does not depend on the reference it was built
    // from.
    kit::setStringMeasure([font](const std::string& text, const std::optional<kit::Font>&) {
      // The width counts bytes, not characters: under the large font a 12-byte text measures 102
      // by 22 points.
      return kit::Size{*font.characterWidth * static_cast<double>(text.size()), font.lineHeight};
    });
  }
  // Clears the measure even when the constructor installed none, so no measure outlives its pass
  // of the loop.
  ~MeasureScope() { kit::setStringMeasure(nullptr); }
};

// A is inside B, edges included.
bool inside(const kit::Rect& a, const kit::Rect& b) {
  // Origins compare exactly and far edges with a 1e-9 slack for floating-point sums, so a 10-wide
  // child at x 0 fits a 10-wide parent.
  return a.origin.x >= b.origin.x && a.origin.y >= b.origin.y &&
         a.origin.x + a.size.width <= b.origin.x + b.size.width + 1e-9 &&
         a.origin.y + a.size.height <= b.origin.y + b.size.height + 1e-9;
}

TEST(StatusPopoverScene, SearchLinksShowTheirWholeTitlesAcrossThePopover) {
  for (const auto& font : desktopFonts) {
    SCOPED_TRACE(font.name);
    testsupport::AppWorld world;
    testsupport::ScriptedHandlers script;
    world.workspace.setRunning(zentrel::musicBundleIdentifier);
    // Installed before the scene is made and its view loaded.
    const MeasureScope measure(font);
    auto popover =
        kit::Storyboard("Zentrel").instantiateController<zentrel::StatusPopoverViewController>("Status Popover View Controller");
    const auto root = popover->view();
    const auto links = popover->linksView.lock();
    ASSERT_TRUE(links);
    EXPECT_TRUE(inside(links->frame(), root->bounds()));

    // Holds the previous link's right edge, starting at 0, so the five links must read left to
    // right without overlapping.
    double right = 0;
    ASSERT_EQ(links->subviews().size(), 5u);
    for (const auto& view : links->subviews()) {
      const auto link = std::dynamic_pointer_cast<kit::Button>(view);
      ASSERT_TRUE(link);
      SCOPED_TRACE(link->title());
      // The desktop's button keeps 2 points on each side of its title.
      EXPECT_TRUE(inside(link->frame(), links->bounds()));
      EXPECT_GE(link->frame().origin.x, right) << "links do not overlap";
      right = link->frame().origin.x + link->frame().size.width;
      // Under the large font a 10-byte title measures 85 points, so its link must be at least 89
      // points wide.
      EXPECT_GE(link->frame().size.width, kit::sizeOfString(link->title()).width + 4) << "the title shows whole";
    }
  }
}

TEST(ProgressBarScene, TrackTextsHaveALineOfTheDesktopsFontEach) {
  for (const auto& font : desktopFonts) {
    SCOPED_TRACE(font.name);
    testsupport::AppWorld world;
    testsupport::ScriptedHandlers script;
    const MeasureScope measure(font);
    kit::UserDefaults::standard().setBool(true, "showProgressBar");
    auto window = kit::Storyboard("Zentrel").instantiateController<kit::WindowController>("Progress Bar Window Controller");
    window->window()->orderFrontRegardless();
    const auto bar = std::dynamic_pointer_cast<zentrel::ProgressBarViewController>(window->contentViewController());
    const auto details = bar->progressBarTrackDetailsView.lock();
    const auto track = bar->progressBar.progressBarView.lock();
    ASSERT_TRUE(details && track);
    EXPECT_TRUE(inside(details->frame(), track->bounds()));
    double right = 0;
    for (const auto& outlet : {bar->progressBarTrackTitle, bar->progressBarTrackArtist, bar->progressBarTrackAlbum}) {
      const auto text = outlet.lock();
      ASSERT_TRUE(text);
      EXPECT_EQ(text->lineBreakMode(), kit::LineBreakMode::ByTruncatingTail) << "one line";
      // The field must be tall enough for one line of the font: 22 points under the large font.
      EXPECT_GE(text->frame().size.height, font.lineHeight) << "a whole line shows";
      EXPECT_TRUE(inside(text->frame(), details->bounds()));
      EXPECT_GE(text->frame().origin.x, right) << "the texts do not overlap";
      right = text->frame().origin.x + text->frame().size.width;
    }
    // From the title's left edge to the album's right edge, the three texts must span 90% of the
    // track: a 300-point track needs at least 270.
    EXPECT_GE(right - bar->progressBarTrackTitle.lock()->frame().origin.x, track->bounds().size.width * 0.9)
        << "the texts have the track's width";
  }
}

}  // namespace
