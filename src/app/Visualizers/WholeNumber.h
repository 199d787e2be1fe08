#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace zentrel {

// `value` truncated toward zero, or none when it is no finite number or lies outside the range of
// a 64-bit integer: the callers then draw nothing or keep what they had.
inline std::optional<std::int64_t> truncatedToWholeNumber(double value) {
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (!std::isfinite(value) || value >= limit || value < -limit) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace zentrel
