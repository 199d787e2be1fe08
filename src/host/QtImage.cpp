/*
 * Wraps kit's RGBA bytes in a QImage and copies them, so the result owns its pixels.
 */
#include "host/QtImage.h"

namespace zentrel::host {

QImage toQImage(const kit::Image& image) {
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  const auto& pixels = image.rgba();
  // Needs width×height×4 bytes; any extra bytes are ignored.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4) return QImage();
  return QImage(pixels.data(), width, height, width * 4, QImage::Format_RGBA8888).copy();
}

}  // namespace zentrel::host
