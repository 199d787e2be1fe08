/*
 * Blends animation values of the same kind component by component. A plain number blends linearly.
 * Points, sizes, rectangles and colours blend each field. Lists blend element by element. Any
 * other pairing jumps at the half-way point.
 */
#include "kit/quartz/AnimationValue.h"

#include <type_traits>

namespace kit {

namespace {

// For example, 10 to 20 at fraction 0.25 gives 12.5.
double blend(double from, double to, double fraction) { return from + (to - from) * fraction; }

Point blend(Point from, Point to, double fraction) {
  return Point{blend(from.x, to.x, fraction), blend(from.y, to.y, fraction)};
}

Size blend(Size from, Size to, double fraction) {
  return Size{blend(from.width, to.width, fraction), blend(from.height, to.height, fraction)};
}

Rect blend(const Rect& from, const Rect& to, double fraction) {
  return Rect{blend(from.origin, to.origin, fraction), blend(from.size, to.size, fraction)};
}

Color blend(const Color& from, const Color& to, double fraction) {
  return Color{blend(from.red, to.red, fraction), blend(from.green, to.green, fraction),
               blend(from.blue, to.blue, fraction), blend(from.alpha, to.alpha, fraction)};
}

template <typename Element>
std::vector<Element> blend(const std::vector<Element>& from, const std::vector<Element>& to, double fraction) {
  std::vector<Element> result;
  result.reserve(from.size());
  // Reads `to[i]` for every index of `from`, so the caller must have checked that both lists have
  // the same length.
  for (std::size_t i = 0; i < from.size(); ++i) result.push_back(blend(from[i], to[i], fraction));
  return result;
}

template <typename T>
bool blendable(const T& from, const T& to) {
  // Only types with `size()`, the lists, can fail; every other kind always blends.
  if constexpr (requires { from.size(); }) return from.size() == to.size();
  return true;
}

}  // namespace

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double fraction) {
  if (from.index() == to.index()) {
    return std::visit(
        [&](const auto& typedFrom) -> AnimationValue {
          using T = std::decay_t<decltype(typedFrom)>;
          // Equal indices guarantee that `to` holds the same type as `from`.
          const auto& typedTo = std::get<T>(to);
          if (!blendable(typedFrom, typedTo)) return fraction < 0.5 ? from : to;
          return blend(typedFrom, typedTo, fraction);
        },
        from);
  }
  // A fraction of exactly 0.5 already gives `to`.
  return fraction < 0.5 ? from : to;
}

}  // namespace kit
