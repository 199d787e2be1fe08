#pragma once

#include <array>
#include <memory>
#include <vector>

#include "kit/appkit/Button.h"
#include "kit/appkit/LayoutConstraint.h"
#include "kit/appkit/View.h"

namespace zentrel {

// The content view of a bar on a bottom Dock. The track views and controls inside it are designed
// for a bar over a Dock of usual size; in a thinner bar they are drawn smaller, so that nothing
// they show leaves the bar. The cover (with the player's logo on it) and the heart follow the
// bar's height less a margin. The track's text lines show while they fit whole at the desktop's
// font: all three, then title and artist, then the title. The controls scale with the bar until
// their smallest button would be too small to take a click; below that they are not shown, which
// is logged once. From the designed height up everything keeps its designed size.
//
// The scene registers what follows the height, with the constants it designed; the view sets them
// whenever its height changes. The view keeps the constraints; the views are weak references into
// its own tree.
class BottomBarView final : public kit::View {
 public:
  // What scales a constraint's designed constant.
  enum class Follows { cover, heart, controls };
  struct TextLine {
    std::weak_ptr<kit::Button> button;
    std::shared_ptr<kit::LayoutConstraint> height;
  };

  // The constraint's constant as it is now is the designed one.
  void scaleWith(Follows follows, std::shared_ptr<kit::LayoutConstraint> constraint);
  // The heart's glyph grows and shrinks with the heart.
  void scaleFontWithHeart(const std::shared_ptr<kit::Button>& heart);
  // Title, artist and album, stacked from the top of the view that holds them, whose height
  // `metaHeight` sets.
  void fitTextLines(std::shared_ptr<kit::LayoutConstraint> metaHeight, std::array<TextLine, 3> lines);
  // A view holding all of a set's controls, hidden while they are too small to take a click.
  void hideWhenTooThin(const std::shared_ptr<kit::View>& controls);

  // Sets everything registered to the view's present height.
  void fit();
  void resizeSubviewsWithOldSize(kit::Size oldSize) override;

 private:
  struct Scaled {
    Follows follows;
    std::shared_ptr<kit::LayoutConstraint> constraint;
    double designed;
  };
  struct ScaledFont {
    std::weak_ptr<kit::Button> button;
    kit::Font designed;
  };
  struct TextLines {
    std::shared_ptr<kit::LayoutConstraint> metaHeight;
    std::array<TextLine, 3> lines;
  };

  void fitTextLines(const TextLines& text, double height);
  void showControls(bool shown);

  std::vector<Scaled> scaled;
  std::vector<ScaledFont> scaledFonts;
  std::vector<TextLines> texts;
  std::vector<std::weak_ptr<kit::View>> controls;
  bool toldControlsHidden = false;
};

}  // namespace zentrel
