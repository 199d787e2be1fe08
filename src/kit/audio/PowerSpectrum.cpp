#include "kit/audio/PowerSpectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kit {

PowerSpectrum::PowerSpectrum(std::size_t frameCount)
    : fft(frameCount), window(frameCount), windowed(frameCount), bins(fft.binCount()) {
  // The periodic Hann window: its sum is exactly frameCount / 2, and a tone on a bin centre
  // leaks only into the two neighbouring bins.
  for (std::size_t i = 0; i < frameCount; ++i)
    window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(frameCount)));
}

std::vector<float> PowerSpectrum::compute(std::span<const float> frames) {
  if (frames.size() != window.size()) throw std::invalid_argument("PowerSpectrum::compute: wrong frame count");
  for (std::size_t i = 0; i < frames.size(); ++i) windowed[i] = frames[i] * window[i];
  fft.forward(windowed, bins);

  std::vector<float> power(frames.size() / 2);
  float largest = 0.0f;
  for (std::size_t k = 0; k < power.size(); ++k) {
    power[k] = bins[k].r * bins[k].r + bins[k].i * bins[k].i;
    largest = std::max(largest, power[k]);
  }
  // Dividing, rather than multiplying by the reciprocal, leaves the largest at exactly 1.
  if (largest > 0.0f)
    for (float& value : power) value /= largest;
  return power;
}

}  // namespace kit
