#include "host/OverlayShape.h"

#include <QBackingStore>
#include <QImage>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "host/X11Shape.h"

namespace zentrel::host {
namespace {

std::vector<PixelRect> pixelRects(const QRegion& region, double pixelRatio) {
  std::vector<PixelRect> rects;
  for (const QRect& rect : region) {
    const int left = static_cast<int>(std::floor(rect.left() * pixelRatio));
    const int top = static_cast<int>(std::floor(rect.top() * pixelRatio));
    const int right = static_cast<int>(std::ceil((rect.right() + 1) * pixelRatio));
    const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1) * pixelRatio));
    rects.push_back(PixelRect{left, top, right - left, bottom - top});
  }
  return rects;
}

// Scans again what `painted` covers of the picture.
bool rescanPainted(PaintedRows& rows, const ArgbPicture& picture, const QRegion& painted, double pixelRatio) {
  bool changed = false;
  for (const PixelRect& part : pixelRects(painted, pixelRatio)) changed = rows.rescan(picture, part) || changed;
  return changed;
}

}  // namespace

bool OverlayShape::isShapeable(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (!handle || !handle->handle()) return false;
  if (handle->winId() != shapedWindow) {
    shapedWindow = handle->winId();
    input.reset();
    bounding.reset();
    shownRows = PaintedRows(shownAlpha);
  }
  return true;
}

void OverlayShape::followControls(QWidget& window, const QRegion& controls) {
  if (!isShapeable(window)) return;
  auto area = pixelRects(controls, window.devicePixelRatioF());
  if (input == area) return;
  setInputShape(*window.windowHandle(), area);
  input = std::move(area);
  inputChanged = true;
}

void OverlayShape::followPainting(QWidget& window, bool compositing, const QRegion& painted) {
  if (!isShapeable(window)) return;
  std::optional<std::vector<PixelRect>> shown;
  if (compositing) {
    // What is painted meanwhile is not followed: the window is scanned whole when it shows alone again.
    shownRows = PaintedRows(shownAlpha);
  } else {
    QBackingStore* store = window.backingStore();
    const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    // Only a picture with its alpha in the top byte of each pixel tells what is painted.
    if (!image || (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_ARGB32))
      return;
    const QSize size = (QSizeF(window.size()) * window.devicePixelRatioF()).toSize().boundedTo(image->size());
    const ArgbPicture picture{reinterpret_cast<const std::uint32_t*>(image->constBits()), size.width(), size.height(),
                              static_cast<int>(image->bytesPerLine() / 4)};
    const bool changed = rescanPainted(shownRows, picture, painted, window.devicePixelRatioF());
    if (!changed && bounding && *bounding && !inputChanged) return;
    shown = shownRows.area();
    // X takes input only where a window shows, so the controls show whole, clear parts and all
    // (a clear seek slider, the gaps of a glyph), on black.
    if (input) shown->insert(shown->end(), input->begin(), input->end());
  }
  inputChanged = false;
  if (bounding == shown) return;
  setBoundingShape(*window.windowHandle(), shown);
  bounding = std::move(shown);
}

}  // namespace zentrel::host
