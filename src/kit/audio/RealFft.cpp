/*
 * Wraps KissFFT's real transform for one even size. It builds a forward and an inverse
 * configuration once, and every call reuses them; each direction checks both spans' lengths
 * against size() and binCount() before passing their pointers on.
 */
#include "kit/audio/RealFft.h"

#include <cstdlib>
#include <stdexcept>

namespace kit {

RealFft::RealFft(std::size_t size)
    : length(size),
      forwardConfig(kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr)),
      inverseConfig(kiss_fftr_alloc(static_cast<int>(size), 1, nullptr, nullptr)) {
  // Both configurations are already allocated when this throws, but they are still freed, since
  // members that were already built are destroyed when a constructor throws.
  if (size < 2 || size % 2 != 0) throw std::invalid_argument("RealFft: the size must be even");
  if (!forwardConfig || !inverseConfig) throw std::bad_alloc();
}

void RealFft::forward(std::span<const float> signal, std::span<kiss_fft_cpx> spectrum) const {
  if (signal.size() != length || spectrum.size() != binCount()) throw std::invalid_argument("RealFft::forward");
  kiss_fftr(forwardConfig.get(), signal.data(), spectrum.data());
}

void RealFft::inverse(std::span<const kiss_fft_cpx> spectrum, std::span<float> signal) const {
  if (signal.size() != length || spectrum.size() != binCount()) throw std::invalid_argument("RealFft::inverse");
  kiss_fftri(inverseConfig.get(), spectrum.data(), signal.data());
}

}  // namespace kit
