#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "kit/audio/AudioFormat.h"

namespace kit {

// Non-interleaved 32-bit float samples: each channel's frames lie together, so that analysis
// works on one contiguous span per channel.
class AudioBuffer {
 public:
  AudioBuffer() = default;
  // Silence of `frameLength` frames.
  AudioBuffer(AudioFormat format, std::size_t frameLength);

  const AudioFormat& format() const { return bufferFormat; }
  std::size_t frameLength() const { return frames; }

  std::span<float> channel(std::size_t index);
  std::span<const float> channel(std::size_t index) const;

 private:
  AudioFormat bufferFormat{};
  std::size_t frames = 0;
  std::vector<float> samples;
};

}  // namespace kit
