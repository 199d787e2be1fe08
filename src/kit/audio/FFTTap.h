#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "kit/audio/AnalysisTap.h"

namespace kit {

// The power spectrum of each buffer's first channel (see PowerSpectrum): bufferSize / 2 values,
// lowest frequency first, the largest 1. `bufferSize` must be even.
class FFTTap final : public AnalysisTap {
 public:
  using Handler = std::function<void(const std::vector<float>& values)>;

  FFTTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, DispatchQueue& callbackQueue, Handler handler);
};

}  // namespace kit
