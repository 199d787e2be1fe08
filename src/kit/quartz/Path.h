#pragma once

#include <variant>
#include <vector>

#include "kit/foundation/Geometry.h"

namespace kit {

// A recorded outline: the host replays the elements in order.
class Path {
 public:
  struct MoveTo {
    Point point;
    friend bool operator==(const MoveTo&, const MoveTo&) = default;
  };
  struct LineTo {
    Point point;
    friend bool operator==(const LineTo&, const LineTo&) = default;
  };
  struct QuadCurveTo {
    Point control;
    Point end;
    friend bool operator==(const QuadCurveTo&, const QuadCurveTo&) = default;
  };
  // A closed rectangle or ellipse, a subpath of its own.
  struct RectElement {
    Rect rect;
    friend bool operator==(const RectElement&, const RectElement&) = default;
  };
  struct EllipseInRect {
    Rect rect;
    friend bool operator==(const EllipseInRect&, const EllipseInRect&) = default;
  };
  struct Close {
    friend bool operator==(const Close&, const Close&) = default;
  };
  using Element = std::variant<MoveTo, LineTo, QuadCurveTo, RectElement, EllipseInRect, Close>;

  void moveTo(Point point) { parts.emplace_back(MoveTo{point}); }
  void addLineTo(Point point) { parts.emplace_back(LineTo{point}); }
  void addQuadCurveTo(Point end, Point control) { parts.emplace_back(QuadCurveTo{control, end}); }
  void addRect(Rect rect) { parts.emplace_back(RectElement{rect}); }
  void addEllipseInRect(Rect rect) { parts.emplace_back(EllipseInRect{rect}); }
  void closeSubpath() { parts.emplace_back(Close{}); }

  const std::vector<Element>& elements() const { return parts; }
  bool isEmpty() const { return parts.empty(); }
  // The smallest rectangle holding every point of the elements, curves' control points included:
  // never smaller than what filling the path touches.
  Rect boundingBox() const;

  friend bool operator==(const Path&, const Path&) = default;

 private:
  std::vector<Element> parts;
};

}  // namespace kit
