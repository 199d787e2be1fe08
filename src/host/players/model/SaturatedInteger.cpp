#include "host/players/model/SaturatedInteger.h"

#include <cmath>
#include <limits>

namespace zentrel::host {

std::int64_t saturatedInt64(double value) {
  // 2^63 is exact as a double; every double below it and at or above -2^63 converts.
  constexpr double limit = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  if (value >= limit) return std::numeric_limits<std::int64_t>::max();
  if (value < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace zentrel::host
