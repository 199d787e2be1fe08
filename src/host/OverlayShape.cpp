#include "host/OverlayShape.h"

#include <QBackingStore>
#include <QImage>
#include <QWindow>
#include <cmath>

#include "host/X11Shape.h"

namespace zentrel::host {
namespace {

// A pixel at least half opaque shows as itself; fainter ones (a light tint, the soft edge of a
// glyph) would show as dark smudges over the dock without a compositor, and are left out.
constexpr std::uint8_t shownAlpha = 128;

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

}  // namespace

bool OverlayShape::isShapeable(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (!handle || !handle->handle()) return false;
  if (handle->winId() != shapedWindow) {
    shapedWindow = handle->winId();
    input.reset();
    bounding.reset();
  }
  return true;
}

void OverlayShape::followControls(QWidget& window, const QRegion& controls) {
  if (!isShapeable(window)) return;
  auto area = pixelRects(controls, window.devicePixelRatioF());
  if (input == area) return;
  setInputShape(*window.windowHandle(), area);
  input = std::move(area);
}

void OverlayShape::followPainting(QWidget& window, bool compositing) {
  if (!isShapeable(window)) return;
  std::optional<std::vector<PixelRect>> shown;
  if (!compositing) {
    QBackingStore* store = window.backingStore();
    const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    // Only a picture with its alpha in the top byte of each pixel tells what is painted.
    if (!image || (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_ARGB32))
      return;
    const QSize size = (QSizeF(window.size()) * window.devicePixelRatioF()).toSize().boundedTo(image->size());
    shown = paintedArea(ArgbPicture{reinterpret_cast<const std::uint32_t*>(image->constBits()), size.width(),
                                    size.height(), static_cast<int>(image->bytesPerLine() / 4)},
                        shownAlpha);
    // X takes input only where a window shows, so the controls show whole, clear parts and all
    // (a clear seek slider, the gaps of a glyph), on black.
    if (input) shown->insert(shown->end(), input->begin(), input->end());
  }
  if (bounding == shown) return;
  setBoundingShape(*window.windowHandle(), shown);
  bounding = std::move(shown);
}

}  // namespace zentrel::host
