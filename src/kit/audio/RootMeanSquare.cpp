#include "kit/audio/RootMeanSquare.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace kit {

float rootMeanSquare(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  // Eight independent partial sums let the compiler keep the loop in vector registers; one
  // running sum would chain every addition on the previous one.
  constexpr std::size_t lanes = 8;
  std::array<float, lanes> partial{};
  const std::size_t whole = samples.size() - samples.size() % lanes;
  for (std::size_t i = 0; i < whole; i += lanes)
    for (std::size_t lane = 0; lane < lanes; ++lane) partial[lane] += samples[i + lane] * samples[i + lane];
  double sum = 0.0;
  for (float value : partial) sum += value;
  for (std::size_t i = whole; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / double(samples.size())));
}

}  // namespace kit
