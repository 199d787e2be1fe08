#pragma once

#include <cstdint>

namespace zentrel::host {

// `value` truncated toward zero and held to the range of a 64-bit integer; not-a-number gives 0.
// Players report numbers of any size, and converting one outside the range would be undefined.
std::int64_t saturatedInt64(double value);

}  // namespace zentrel::host
