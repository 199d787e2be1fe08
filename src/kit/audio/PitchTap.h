#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "kit/audio/AnalysisTap.h"

namespace kit {

// The pitch of each channel, followed from buffer to buffer (see PitchTracker), delivered on the
// main queue: one pitch in hertz and one amplitude per channel.
class PitchTap final : public AnalysisTap {
 public:
  using Handler = std::function<void(const std::vector<float>& pitch, const std::vector<float>& amplitude)>;

  PitchTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, Handler handler);
};

}  // namespace kit
