#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "kit/audio/AnalysisTap.h"

namespace kit {

// The level of each buffer: the root mean square of each channel's samples, averaged over the
// channels (0 for silence).
class AmplitudeTap final : public AnalysisTap {
 public:
  using Handler = std::function<void(float level)>;

  AmplitudeTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, DispatchQueue& callbackQueue,
               Handler handler);
};

}  // namespace kit
