#pragma once

#include <kiss_fftr.h>

#include <cstddef>
#include <span>
#include <vector>

#include "kit/audio/RealFft.h"

namespace kit {

// The power spectrum of a Hann-windowed block: frameCount / 2 squared magnitudes, DC first (the
// Nyquist bin is left out), divided by the largest so that the largest is 1. Digital silence
// answers all zeros rather than the undefined 0 / 0.
class PowerSpectrum {
 public:
  // `frameCount` must be even.
  explicit PowerSpectrum(std::size_t frameCount);

  std::size_t frameCount() const { return fft.size(); }
  // `frames` holds frameCount() samples.
  std::vector<float> compute(std::span<const float> frames);

 private:
  RealFft fft;
  std::vector<kiss_fft_cpx> bins;
};

}  // namespace kit
