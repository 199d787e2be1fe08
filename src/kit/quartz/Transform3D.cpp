/*
 * Builds rotations from an axis and an angle, and maps 2D points through a transform with
 * perspective division.
 */
#include "kit/quartz/Transform3D.h"

#include <cmath>

namespace kit {

// The axis is normalised first. For example, π/2 about (0, 0, 1) gives m11 = m22 = 0, m12 = 1 and
// m21 = −1, so the point (1, 0) maps to (0, 1).
Transform3D Transform3D::makeRotation(double angle, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0) return identity();
  x /= length;
  y /= length;
  z /= length;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1 - c;
  Transform3D r;
  r.m11 = t * x * x + c;
  r.m12 = t * x * y + s * z;
  r.m13 = t * x * z - s * y;
  r.m21 = t * x * y - s * z;
  r.m22 = t * y * y + c;
  r.m23 = t * y * z + s * x;
  r.m31 = t * x * z + s * y;
  r.m32 = t * y * z - s * x;
  r.m33 = t * z * z + c;
  return r;
}

Point Transform3D::applyToPoint(Point point) const {
  const double x = point.x * m11 + point.y * m21 + m41;
  const double y = point.x * m12 + point.y * m22 + m42;
  const double w = point.x * m14 + point.y * m24 + m44;
  // With z = 0 the third row drops out. A w of 0 skips the division rather than dividing by zero.
  if (w == 0 || w == 1) return Point{x, y};
  return Point{x / w, y / w};
}

}  // namespace kit
