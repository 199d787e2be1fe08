#pragma once

#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

#include "host/desktop/model/PaintedArea.h"

namespace zentrel::host {

// Cuts a clear window that lies over the desktop's dock and panels (the Dock bar, the progress
// bar) to its use, through the X Shape extension: it takes pointer input only where one of its
// controls shows, so a click anywhere else reaches the panel below; and without a compositing
// manager it shows only its controls and the pixels it paints, since its clear parts would show
// black. Shapes are sent only when they change, and again for a new native window. Main thread only.
class OverlayShape {
 public:
  // A pixel at least half opaque shows as itself; fainter ones (a light tint, the soft edge of a
  // glyph) would show as dark smudges over the dock without a compositor, and are left out.
  static constexpr std::uint8_t shownAlpha = 128;

  // `controls`: where the shown controls lie, in the widget's coordinates.
  void followControls(QWidget& window, const QRegion& controls);
  // What the window's backing store now holds is what it shows; with a compositor, all of it.
  // Only the rows of `painted` (the widget's coordinates) changed since the last call.
  void followPainting(QWidget& window, bool compositing, const QRegion& painted);

 private:
  // Forgets the shapes sent to a native window that is gone.
  bool isShapeable(QWidget& window);

  WId shapedWindow = 0;
  std::optional<std::vector<PixelRect>> input;
  // Outer optional: sent at all; inner: a shape rather than the whole window.
  std::optional<std::optional<std::vector<PixelRect>>> bounding;
  // What the backing store shows, kept row by row while no compositor shows it all.
  PaintedRows shownRows{shownAlpha};
  // The input shape changed since the bounding shape, which takes it in, was last worked out.
  bool inputChanged = false;
};

}  // namespace zentrel::host
