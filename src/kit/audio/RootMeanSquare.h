#pragma once

#include <span>

namespace kit {

// sqrt(mean of the squared samples); 0 for no samples.
float rootMeanSquare(std::span<const float> samples);

}  // namespace kit
