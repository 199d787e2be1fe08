/*
 * Plain point, size and rectangle values. Their helpers accept negative widths and heights: each
 * getter reads a rectangle as if standardized, with the origin at the lower-left corner and both
 * extents positive.
 */
#pragma once

namespace kit {

// Points, origin at the lower left of the main screen, y growing upward.
struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  Point origin;
  Size size;
  friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect makeRect(double x, double y, double width, double height) {
  return Rect{{x, y}, {width, height}};
}

constexpr double rectGetWidth(const Rect& rect) { return rect.size.width < 0 ? -rect.size.width : rect.size.width; }
constexpr double rectGetHeight(const Rect& rect) { return rect.size.height < 0 ? -rect.size.height : rect.size.height; }
constexpr double rectGetMinX(const Rect& rect) {
  // A negative width puts the origin on the right edge: origin x 10 with width -4 gives a min x of
  // 6 and a max x of 10.
  return rect.size.width < 0 ? rect.origin.x + rect.size.width : rect.origin.x;
}
constexpr double rectGetMinY(const Rect& rect) {
  return rect.size.height < 0 ? rect.origin.y + rect.size.height : rect.origin.y;
}
constexpr double rectGetMaxX(const Rect& rect) { return rectGetMinX(rect) + rectGetWidth(rect); }
constexpr double rectGetMaxY(const Rect& rect) { return rectGetMinY(rect) + rectGetHeight(rect); }

// Half-open: the minimum edges are inside and the maximum edges outside, so a point on the right
// or top edge is not contained, and a rectangle with zero width or height contains nothing.
constexpr bool rectContainsPoint(const Rect& rect, Point point) {
  return point.x >= rectGetMinX(rect) && point.x < rectGetMaxX(rect) && point.y >= rectGetMinY(rect) &&
         point.y < rectGetMaxY(rect);
}

// The smallest rectangle holding both; an empty one (no width or no height) adds nothing.
constexpr Rect rectUnion(const Rect& a, const Rect& b) {
  // Only an exact zero makes a rectangle empty; a negative extent still has area.
  const auto isEmpty = [](const Rect& rect) { return rect.size.width == 0 || rect.size.height == 0; };
  const auto standardized = [](const Rect& rect) {
    return makeRect(rectGetMinX(rect), rectGetMinY(rect), rectGetWidth(rect), rectGetHeight(rect));
  };
  // Two empty rectangles give the zero rectangle at the origin rather than either input; a single
  // non-empty one comes back standardized.
  if (isEmpty(a)) return isEmpty(b) ? Rect{} : standardized(b);
  if (isEmpty(b)) return standardized(a);
  const double minX = rectGetMinX(a) < rectGetMinX(b) ? rectGetMinX(a) : rectGetMinX(b);
  const double minY = rectGetMinY(a) < rectGetMinY(b) ? rectGetMinY(a) : rectGetMinY(b);
  const double maxX = rectGetMaxX(a) > rectGetMaxX(b) ? rectGetMaxX(a) : rectGetMaxX(b);
  const double maxY = rectGetMaxY(a) > rectGetMaxY(b) ? rectGetMaxY(a) : rectGetMaxY(b);
  // Example: (0, 0, 2, 2) and (5, -1, 1, 1) give a min of (0, -1) and a max of (6, 2), so the
  // result is (0, -1, 6, 3).
  return makeRect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace kit
