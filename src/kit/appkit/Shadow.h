#pragma once

#include <optional>

#include "kit/foundation/Geometry.h"
#include "kit/quartz/Color.h"

namespace kit {

// A shadow cast by a view's content. A shadow without a colour casts nothing: it is how a view's
// shadow is taken away.
struct Shadow {
  std::optional<Color> shadowColor;
  Size shadowOffset;
  double shadowBlurRadius = 0;

  friend bool operator==(const Shadow&, const Shadow&) = default;
};

}  // namespace kit
