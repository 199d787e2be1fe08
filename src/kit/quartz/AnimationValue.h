#pragma once

#include <variant>
#include <vector>

#include "kit/foundation/Geometry.h"
#include "kit/quartz/Color.h"

namespace kit {

// A value an animation can carry: numbers, points, sizes, rectangles, colours, and the colour and
// number lists of gradient layers.
using AnimationValue = std::variant<double, Point, Size, Rect, Color, std::vector<Color>, std::vector<double>>;

// Linear blend from `from` (fraction 0) to `to` (fraction 1), component by component. Values of
// different kinds, or lists of different lengths, do not blend: the value jumps half-way.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double fraction);

}  // namespace kit
