#include "app/Resources/BottomBarView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Resources/BottomBarDesign.h"
#include "kit/appkit/StringDrawing.h"
#include "kit/foundation/Log.h"

namespace zentrel {
namespace {

// Room kept between the bar's edges and the cover or the heart.
constexpr double coverMargin = 4;
// The smallest side of a button that a pointer still hits without aiming.
constexpr double minimumClickableSide = 12;

// Sizes are whole points, so symbols and covers are drawn sharp; rounded towards zero, so that
// nothing grows past what the bar has room for.
double scaledConstant(double designed, double scale) { return std::trunc(designed * scale); }

// The height a text line takes: its designed height, or more when the desktop's font needs it.
double lineHeight(const kit::Button& line) {
  return std::max(bottomBarDesign::metaLineHeight, std::ceil(kit::sizeOfString("", line.font()).height));
}

}  // namespace

void BottomBarView::scaleWith(Follows follows, std::shared_ptr<kit::LayoutConstraint> constraint) {
  const double designed = constraint->constant();
  scaled.push_back({follows, std::move(constraint), designed});
}

void BottomBarView::scaleFontWithHeart(const std::shared_ptr<kit::Button>& heart) {
  if (heart->font()) scaledFonts.push_back({heart, *heart->font()});
}

void BottomBarView::fitTextLines(std::shared_ptr<kit::LayoutConstraint> metaHeight, std::array<TextLine, 3> lines) {
  texts.push_back({std::move(metaHeight), std::move(lines)});
}

void BottomBarView::hideWhenTooThin(const std::shared_ptr<kit::View>& set) { controls.push_back(set); }

void BottomBarView::resizeSubviewsWithOldSize(kit::Size oldSize) {
  kit::View::resizeSubviewsWithOldSize(oldSize);
  fit();
}

void BottomBarView::fit() {
  using namespace bottomBarDesign;
  const double height = bounds().size.height;
  const double room = std::max(0.0, height - 2 * coverMargin);
  const double coverScale = std::min(1.0, room / artworkSide);
  const double heartScale = std::min(1.0, room / heartSide);
  const double controlsScale = std::min(1.0, height / barHeight);
  const auto scaleOf = [&](Follows follows) {
    switch (follows) {
      case Follows::cover: return coverScale;
      case Follows::heart: return heartScale;
      case Follows::controls: return controlsScale;
    }
    return 1.0;
  };
  for (const auto& each : scaled) each.constraint->setConstant(scaledConstant(each.designed, scaleOf(each.follows)));
  for (const auto& font : scaledFonts) {
    if (const auto heart = font.button.lock()) {
      kit::Font glyph = font.designed;
      glyph.pointSize *= heartScale;
      heart->setFont(glyph);
    }
  }
  for (const auto& text : texts) fitTextLines(text, height);
  showControls(scaledConstant(shuffleRepeatSide, controlsScale) >= minimumClickableSide);
}

void BottomBarView::fitTextLines(const TextLines& text, double height) {
  double used = 0;
  bool fits = true;
  for (const auto& line : text.lines) {
    const auto button = line.button.lock();
    if (!button) continue;
    const double lineTakes = lineHeight(*button);
    // A line that does not fit hides the lines after it too: the title comes first.
    fits = fits && used + lineTakes <= height;
    line.height->setConstant(lineTakes);
    button->setHidden(!fits);
    if (fits) used += lineTakes;
  }
  text.metaHeight->setConstant(used);
}

void BottomBarView::showControls(bool shown) {
  for (const auto& set : controls)
    if (const auto view = set.lock()) view->setHidden(!shown);
  // A bar without a height yet has not been placed over the Dock: there is nothing to tell.
  const int height = static_cast<int>(bounds().size.height);
  if (shown || controls.empty() || height == 0 || toldControlsHidden) return;
  toldControlsHidden = true;
  kit::logMessage("dock bar", "the bar is " + std::to_string(height) +
                                  " points high, too thin for the playback controls: they are not shown");
}

}  // namespace zentrel
