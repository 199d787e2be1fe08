#pragma once

#include <kiss_fftr.h>

#include <cstddef>
#include <memory>
#include <span>

namespace kit {

// KissFFT's real transform of one even size, both directions.
class RealFft {
 public:
  explicit RealFft(std::size_t size);

  std::size_t size() const { return length; }
  std::size_t binCount() const { return length / 2 + 1; }

  // `signal` holds size() samples; `spectrum` receives binCount() bins, DC first.
  void forward(std::span<const float> signal, std::span<kiss_fft_cpx> spectrum) const;
  // Unscaled: forward then inverse multiplies the signal by size().
  void inverse(std::span<const kiss_fft_cpx> spectrum, std::span<float> signal) const;

 private:
  struct ConfigFree {
    void operator()(kiss_fftr_state* config) const { kiss_fftr_free(config); }
  };

  std::size_t length;
  std::unique_ptr<kiss_fftr_state, ConfigFree> forwardConfig;
  std::unique_ptr<kiss_fftr_state, ConfigFree> inverseConfig;
};

}  // namespace kit
