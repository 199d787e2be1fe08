#include "kit/audio/PowerSpectrum.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kit {
namespace {

// The loops below work in groups of this many bins with no dependence between them, so that the
// compiler keeps each group in vector registers.
constexpr std::size_t lanes = 8;

// Bin k of the Hann-windowed block's power, from the plain transform's bins k - 1, k and k + 1.
float windowedPower(kiss_fft_cpx below, kiss_fft_cpx at, kiss_fft_cpx above) {
  const float re = 0.5f * at.r - 0.25f * (below.r + above.r);
  const float im = 0.5f * at.i - 0.25f * (below.i + above.i);
  return re * re + im * im;
}

float largestOf(std::span<const float> values) {
  std::array<float, lanes> partial{};
  const std::size_t whole = values.size() - values.size() % lanes;
  for (std::size_t i = 0; i < whole; i += lanes)
    for (std::size_t lane = 0; lane < lanes; ++lane) partial[lane] = std::max(partial[lane], values[i + lane]);
  float largest = *std::max_element(partial.begin(), partial.end());
  for (std::size_t i = whole; i < values.size(); ++i) largest = std::max(largest, values[i]);
  return largest;
}

}  // namespace

PowerSpectrum::PowerSpectrum(std::size_t frameCount) : fft(frameCount), bins(fft.binCount()) {}

// The periodic Hann window, 1/2 - 1/2 cos(2π i / N), is applied after the transform, where it is
// three taps: (x w)^[k] = X[k] / 2 - (X[k - 1] + X[k + 1]) / 4. The block is transformed where it
// lies, with no windowed copy, and a tone on a bin centre leaks only into the two neighbours.
std::vector<float> PowerSpectrum::compute(std::span<const float> frames) {
  if (frames.size() != fft.size()) throw std::invalid_argument("PowerSpectrum::compute: wrong frame count");
  fft.forward(frames, bins);

  std::vector<float> power(frames.size() / 2);
  // The bin below DC is the conjugate of bin 1, as the block is real.
  power[0] = windowedPower({bins[1].r, -bins[1].i}, bins[0], bins[1]);
  for (std::size_t k = 1; k < power.size(); ++k) power[k] = windowedPower(bins[k - 1], bins[k], bins[k + 1]);

  const float largest = largestOf(power);
  if (largest <= 0.0f) return power;
  // One division, then products: the largest is set to exactly 1, as a division would leave it.
  const float scale = 1.0f / largest;
  for (float& value : power) value = value == largest ? 1.0f : value * scale;
  return power;
}

}  // namespace kit
