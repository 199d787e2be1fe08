#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "kit/audio/AnalysisTap.h"

namespace kit {

// The pitch of the first channel, followed from buffer to buffer (see PitchTracker), delivered on
// the main queue as one pitch in hertz and one amplitude. Only the first channel is analysed: it is
// the one the pitch display shows, and tracking the others would double the capture thread's work
// for readings nobody reads. The lists keep the shape of a per-channel answer, with one entry.
class PitchTap final : public AnalysisTap {
 public:
  using Handler = std::function<void(const std::vector<float>& pitch, const std::vector<float>& amplitude)>;

  PitchTap(std::shared_ptr<AudioNode> input, std::size_t bufferSize, Handler handler);
};

}  // namespace kit
