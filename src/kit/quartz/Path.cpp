/*
 * Computes a path's bounding box by folding the points of each element into a running extent of
 * minimum and maximum coordinates. A curve contributes its control point as well as its end point,
 * and a rectangle or ellipse contributes two opposite corners, so the box can exceed the outline
 * but never falls short of it.
 */
#include "kit/quartz/Path.h"

#include <algorithm>
#include <limits>

namespace kit {
namespace {

// Starts inverted, with the minimums at +infinity and the maximums at −infinity, so the first
// point added sets all four bounds.
struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  void add(Point point) {
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
    maxX = std::max(maxX, point.x);
    maxY = std::max(maxY, point.y);
  }
  void add(const Rect& rect) {
    add(Point{rectGetMinX(rect), rectGetMinY(rect)});
    add(Point{rectGetMaxX(rect), rectGetMaxY(rect)});
  }
};

}  // namespace

Rect Path::boundingBox() const {
  Extent extent;
  for (const auto& element : parts) {
    if (const auto* move = std::get_if<MoveTo>(&element)) extent.add(move->point);
    if (const auto* line = std::get_if<LineTo>(&element)) extent.add(line->point);
    if (const auto* curve = std::get_if<QuadCurveTo>(&element)) {
      extent.add(curve->control);
      extent.add(curve->end);
    }
    if (const auto* rect = std::get_if<RectElement>(&element)) extent.add(rect->rect);
    if (const auto* ellipse = std::get_if<EllipseInRect>(&element)) extent.add(ellipse->rect);
  }
  // Still inverted means no point was added, as with no elements or only Close, so the default
  // Rect is returned.
  if (extent.minX > extent.maxX) return Rect{};
  return makeRect(extent.minX, extent.minY, extent.maxX - extent.minX, extent.maxY - extent.minY);
}

}  // namespace kit
