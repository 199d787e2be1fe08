/*
 * Turns kit's rects, colours and paths into Qt types and carries out kit's fill, stroke, image and
 * text requests on a QPainter. Each render method first asks reaches() whether the shape's bounds
 * on the device, widened for antialiasing, meet the painted rectangle, and draws nothing
 * otherwise. Image and text drawing save the painter, set a local transform, and restore it
 * afterwards. When the world transform flips y, both flip back so the result stays upright.
 */
#include "host/QtGraphicsContext.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <type_traits>
#include <variant>

#include "host/QtImage.h"

namespace zentrel::host {
namespace {

// Antialiasing touches the pixels next to an edge.
constexpr double antialiasingReach = 1.0;

}  // namespace

QRectF toQRectF(const kit::Rect& rect) {
  return QRectF(kit::rectGetMinX(rect), kit::rectGetMinY(rect), kit::rectGetWidth(rect), kit::rectGetHeight(rect));
}

bool reaches(const QPainter& painter, const QRectF& rect, const QRectF& painted) {
  // mapRect gives the bounding box of the mapped rect, so a rotated shape is tested by its
  // enclosing box. Each edge is pushed out one pixel: a rect landing on x 10 to 20 is tested as 9
  // to 21, so a painted area starting at 20.5 still counts.
  const QRectF onDevice = painter.worldTransform().mapRect(rect).adjusted(-antialiasingReach, -antialiasingReach,
                                                                           antialiasingReach, antialiasingReach);
  return onDevice.intersects(painted);
}

QColor toQColor(const kit::Color& color) {
  return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                          static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

QPainterPath toQPainterPath(const kit::Path& path) {
  QPainterPath outline;
  for (const auto& element : path.elements()) {
    // Each element is a variant, and if constexpr picks the branch for its alternative at compile
    // time; any alternative not named here closes the subpath.
    std::visit(
        [&outline](const auto& part) {
          using Part = std::decay_t<decltype(part)>;
          if constexpr (std::is_same_v<Part, kit::Path::MoveTo>) {
            outline.moveTo(part.point.x, part.point.y);
          } else if constexpr (std::is_same_v<Part, kit::Path::LineTo>) {
            outline.lineTo(part.point.x, part.point.y);
          } else if constexpr (std::is_same_v<Part, kit::Path::QuadCurveTo>) {
            outline.quadTo(part.control.x, part.control.y, part.end.x, part.end.y);
          } else if constexpr (std::is_same_v<Part, kit::Path::RectElement>) {
            outline.addRect(toQRectF(part.rect));
          } else if constexpr (std::is_same_v<Part, kit::Path::EllipseInRect>) {
            outline.addEllipse(toQRectF(part.rect));
          } else {
            outline.closeSubpath();
          }
        },
        element);
  }
  return outline;
}

// A negative m22 means the transform turns the view's y axis over, as scale(1, -1) does with m22
// of -1.
bool QtGraphicsContext::yGrowsUpward() const { return painter.worldTransform().m22() < 0; }

void QtGraphicsContext::renderFilledRect(kit::Rect rect) {
  const QRectF area = toQRectF(rect);
  if (reaches(painter, area, painted)) painter.fillRect(area, toQColor(fillColor()));
}

void QtGraphicsContext::renderFilledPath(const kit::Path& path) {
  if (reaches(painter, toQRectF(path.boundingBox()), painted))
    painter.fillPath(toQPainterPath(path), toQColor(fillColor()));
}

void QtGraphicsContext::renderStrokedPath(const kit::Path& path) {
  const double halfLine = lineWidth() / 2;
  if (reaches(painter, toQRectF(path.boundingBox()).adjusted(-halfLine, -halfLine, halfLine, halfLine), painted))
    painter.strokePath(toQPainterPath(path), QPen(toQColor(strokeColor()), lineWidth()));
}

void QtGraphicsContext::renderImage(const std::shared_ptr<const kit::Image>& image, kit::Rect rect) {
  if (!reaches(painter, toQRectF(rect), painted)) return;
  const QImage picture = toQImage(*image);
  // toQImage answers a null image when the pixels do not fill the size; then nothing is drawn.
  if (picture.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Example: rect origin (0, 10), size 20×30. The painter moves to (0, 40) and flips, so the
  // image's first row lands at view y 40, the rect's top when y grows upward.
  if (yGrowsUpward()) {
    // Rows run from the top: turn the image over so that its top row lands at the top of `rect`.
    painter.translate(rect.origin.x, rect.origin.y + rect.size.height);
    painter.scale(1, -1);
    painter.drawImage(QRectF(0, 0, rect.size.width, rect.size.height), picture);
  } else {
    painter.drawImage(toQRectF(rect), picture);
  }
  painter.restore();
}

void QtGraphicsContext::renderText(const std::string& text, kit::Point origin, double fontSize) {
  painter.save();
  QFont font = painter.font();
  // Rounded to the nearest whole pixel and at least 1: 11.5 gives 12, and 0.3 gives 1.
  font.setPixelSize(std::max(1, static_cast<int>(fontSize + 0.5)));
  painter.setFont(font);
  // Text takes the fill colour, not the stroke colour.
  painter.setPen(toQColor(fillColor()));
  painter.translate(origin.x, origin.y);
  // The origin is the start of the baseline; flipping about it keeps the glyphs upright.
  if (yGrowsUpward()) painter.scale(1, -1);
  painter.drawText(QPointF(0, 0), QString::fromStdString(text));
  painter.restore();
}

}  // namespace zentrel::host
