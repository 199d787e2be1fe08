#pragma once

#include "kit/foundation/Geometry.h"

namespace kit {

// A 4 × 4 homogeneous transform applied to row vectors (x, y, z, 1), the layer convention: a layer's
// transform turns its bounds about its anchor point.
struct Transform3D {
  double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
  double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
  double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
  double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

  friend bool operator==(const Transform3D&, const Transform3D&) = default;

  static Transform3D identity() { return Transform3D{}; }
  // Rotation by `angle` radians about the axis (x, y, z), counter-clockwise when looking down the
  // axis; a zero axis gives the identity.
  static Transform3D makeRotation(double angle, double x, double y, double z);

  bool isIdentity() const { return *this == Transform3D{}; }
  // The point in the plane z = 0, transformed and projected back onto that plane.
  Point applyToPoint(Point point) const;
};

}  // namespace kit
